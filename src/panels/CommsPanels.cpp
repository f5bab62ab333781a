// The examine, spynet and tight-beam pages: their pictures, the conversation pane's limit
// and the end of a conversation.
#include "app/MainWin.h"
#include "settings/PaneOptions.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "mainwindow/Captions.h"
#include "mainwindow/FormWidgets.h"

void MainWin::ExamineCanvas_Open()
{
    ExamineImage = interference();
    update();
}

void MainWin::ExamineCanvas_Paint(QPainter &g)
{
    g.drawImage(0, 0, ExamineImage);
}

void MainWin::SpynetCanvas_Paint(QPainter &g)
{
    g.drawImage(0, 0, SpynetIMage);
}

void MainWin::TightBeamCanvas_Paint(QPainter &g)
{
    g.drawImage(0, 0, TBImage);
}

void MainWin::UpdateExamineCanvas(const QString &name)
{
    ExamineImage = NamedPicture(name, interference());
    ExamineCanvas->update();
}

void MainWin::UpdateSpynetCanvas(const QString &name)
{
    SpynetIMage = NamedPicture(name, interference());
    SpynetCanvas->update();
}

void MainWin::UpdateTightBeamCanvas(const QString &name)
{
    TBImage = NamedPicture(name, interference());
    TightBeamCanvas->update();
}

void MainWin::UpdateTightBeamEditField(const QString &text)
{
    const QString decoded = ReplacePunctuationCodes(text);
    // The limit follows "Large Text Buffer" as it stands now. The oldest text goes before
    // the new text comes, so the pane passes the limit by the newest message until the
    // next one: a message longer than the limit shows whole. The front is cut in place, so
    // what stays keeps every character (a no-break space stays one) and its colours.
    PaneBatch::KeepLast(TightBeamEditField, Panes().LargeBuffer ? 10000 : 5000);
    PaneBatch::Insert(TightBeamEditField, decoded, std::nullopt);
}

void MainWin::EndTightBeamComms()
{
    TBName.clear();
    SetCaption(TightBeamBevelButton, QStringLiteral("Tight Beam Comms not initiated"));
    TightBeamEditField->clear();
    UpdateTightBeamCanvas(QStringLiteral("no-one"));
}

void MainWin::EndTBPushButton_Action()
{
    EndTightBeamComms();
    ShowInfoPage(InfoPage::Location);
}
