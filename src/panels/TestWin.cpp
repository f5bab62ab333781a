#include "panels/TestWin.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include "app/MainWin.h"
#include "mainwindow/Captions.h"
#include "mainwindow/FloatingWindow.h"
#include "mainwindow/FormWidgets.h"

namespace {
QString SelectedText(const ListBox *list)
{
    const QList<ListRow *> rows = list->selectedItems();
    return rows.isEmpty() ? QString() : rows.first()->text(0);
}
}

TestWin::TestWin(MainWin *mainWin) : QWidget(mainWin), main(mainWin)
{
    MakeFloatingWindow(this, "TestWin", QStringLiteral("Untitled"), QSize(135, 282));
    const struct {
        QPushButton *TestWin::*button;
        const char *name;
        const char *caption;
        int top;
        void (TestWin::*action)();
    } buttons[] = {
        {&TestWin::HugPushButton, "HugPushButton", "Hug", 14, &TestWin::HugPushButton_Action},
        {&TestWin::KissPushButton, "KissPushButton", "Kiss", 52, &TestWin::KissPushButton_Action},
        {&TestWin::TightBeamPushButton, "TightBeamPushButton", "TightBeam", 90, &TestWin::TightBeamPushButton_Action},
        {&TestWin::ExaminePushButton, "ExaminePushButton", "Examine", 128, &TestWin::ExaminePushButton_Action},
        {&TestWin::SpynetPushButton, "SpynetPushButton", "Spynet", 166, &TestWin::SpynetPushButton_Action},
        {&TestWin::InputTextPushButton, "InputTextPushButton", "Input Text", 204, &TestWin::InputTextPushButton_Action},
        {&TestWin::CancelPushButton, "CancelPushButton", "Cancel", 242, &TestWin::CancelPushButton_Action},
    };
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QLatin1String(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(11, b.top, 113, 26);
        button->setFont(system);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.action);
        this->*b.button = button;
    }
    CancelPushButton->setDefault(true);
    Event_Open();
}

void TestWin::Event_Open()
{
    // Over the players and friends panel, 30 pixels down and 50 across from its corner.
    const QPoint panel = main->TabPanel4->mapTo(main, QPoint(0, 0));
    const QPoint origin = main->geometry().topLeft();
    move(origin.x() + panel.x() + 50, origin.y() + panel.y() + 30);
}

void TestWin::keyPressEvent(QKeyEvent *event)
{
    // Return presses the default button, Cancel; Escape is left alone.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        CancelPushButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TestWin::closeEvent(QCloseEvent *event)
{
    // The player typed last in the input line, not in the list whose row opened the window:
    // what they type next after a player's actions is a command, as after the enter-command
    // and voting windows.
    main->InputEditField->setFocus();
    QWidget::closeEvent(event);
}

QString TestWin::ChosenName() const
{
    // The selection of the moment counts, not the name in the title: the player may have
    // clicked another row, or the chosen player left, since the window opened.
    return SelectedText(main->selPlayer ? main->PlayerListBox : main->FriendsListBox);
}

void TestWin::SendForChosen(const QString &prefix)
{
    const QString name = ChosenName();
    if (name.isEmpty())
        return;
    main->SendLine(prefix + name);
    close();
}

void TestWin::HugPushButton_Action()
{
    SendForChosen(QStringLiteral("hug "));
}

void TestWin::KissPushButton_Action()
{
    SendForChosen(QStringLiteral("kiss "));
}

void TestWin::ExaminePushButton_Action()
{
    SendForChosen(QStringLiteral("examine "));
}

void TestWin::SpynetPushButton_Action()
{
    SendForChosen(main->selPlayer ? QStringLiteral("spynet report ") : QStringLiteral("Spynet report "));
}

void TestWin::InputTextPushButton_Action()
{
    // The list on show counts here, whichever list the window was opened from.
    const QString name = SelectedText(main->TabPanel4->currentIndex() == 0 ? main->PlayerListBox
                                                                          : main->FriendsListBox);
    if (name.isEmpty())
        return;
    main->UpdateInputEditField(name);
    close();
}

void TestWin::TightBeamPushButton_Action()
{
    const QString name = ChosenName();
    if (name.isEmpty())
        return;
    main->EndTightBeamComms();
    // The player types the message after it and sends it with Return.
    main->UpdateInputEditField(QStringLiteral("tell ") + name);
    close();
    main->TabPanel1->setCurrentIndex(InfoPage::TightBeam);
    SetFramedCaption(main->TightBeamBevelButton, QStringLiteral("Tight Beam Comms - "), name, QString());
    main->TBName = name;
    main->UpdateTightBeamCanvas(name.toLower());
}

void TestWin::CancelPushButton_Action()
{
    close();
}
