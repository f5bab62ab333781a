// The text panes: how text gets into them, how the main pane is coloured, and how the
// long panes are kept to their limits. Server text is always inserted as plain text.
#include "app/MainWin.h"
#include "mainwindow/PaneBatch.h"
#include "settings/AlertOptions.h"
#include "settings/LookOptions.h"
#include "settings/PaneOptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {
constexpr int SubPaneLimit = 5000;

// A CR, with or without its LF, ends a line in a pane.
QString PaneText(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Every line longer than `longest` keeps its first `longest` characters. Qt lays a line
// out whole, which for a line of megabytes takes seconds, and a pane shows a line's start.
QString CutLongLines(const QString &text, qsizetype longest)
{
    if (text.size() <= longest)
        return text;
    const QStringView view(text);
    QString out;
    qsizetype copied = 0;   // text before this is in `out`
    qsizetype from = 0;
    while (from < view.size()) {
        qsizetype end = view.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = view.size();
        if (end - from > longest) {
            out.append(view.sliced(copied, from + longest - copied));
            copied = end;
        }
        from = end + 1;
    }
    if (copied == 0)
        return text;
    out.append(view.sliced(copied));
    return out;
}

bool IsBareLineEnd(const QString &text)
{
    return text == QLatin1String("\n") || text == QLatin1String("\r") || text == QLatin1String("\r\n");
}

// Clips a pane to its last `limit` characters and puts its insertion point at the end.
void ClipPane(QPlainTextEdit *pane, int limit)
{
    if (!pane)
        return;
    PaneBatch::KeepLast(pane, limit);
    QTextCursor end(pane->document());
    end.movePosition(QTextCursor::End);
    pane->setTextCursor(end);
}

// Speech is a verb, a comma and an opening quote; the line is searched once for the comma
// and quote that every verb ends with.
bool IsSpeech(const QString &text)
{
    const QStringView view(text);
    for (qsizetype at = view.indexOf(QLatin1String(", \"")); at >= 0;
         at = view.indexOf(QLatin1String(", \""), at + 1)) {
        const QStringView before = view.first(at);
        for (const char *verb : {" says", " winks", " smiles", " frowns"})
            if (before.endsWith(QLatin1String(verb)))
                return true;
    }
    return false;
}

// Which colour a main-pane line takes, first match wins.
QColor CommsColorFor(const QString &text, const QVector<QColor> &comms, const QColor &fontColor)
{
    if (text.startsWith(QLatin1String("Your comm unit crackles")))
        return comms.value(0);
    if (text.startsWith(QLatin1String("Your comm unit relays")))
        return comms.value(1);
    if (text.startsWith(QLatin1String("Your comm unit signals")))
        return comms.value(2);
    if (IsSpeech(text))
        return comms.value(3);
    if (text.startsWith(QLatin1Char('[')))
        return comms.value(4);
    return fontColor;
}
}

void MainWin::AppendToPane(QPlainTextEdit *pane, const QString &text, int limit,
                           const std::optional<QColor> &color)
{
    // The pane keeps only its newest `limit` characters; laying out more would be wasted.
    // No line of any pane, those without a limit included, is longer than the main pane's
    // whole buffer.
    const QString kept = CutLongLines(PaneText(text.size() > limit ? text.right(limit) : text), chars);
    if (busy) {
        Batch->add(pane, kept, limit, color);
    } else {
        // Text kept back for a hidden pane came first.
        Batch->settle(pane);
        PaneBatch::Insert(pane, kept, color);
    }
}

void MainWin::FlushPanes()
{
    Batch->flush();
}

void MainWin::ReplacePaneText(QPlainTextEdit *pane, const QString &text)
{
    // Within a walk only the last text is ever seen: it is set once, at the end.
    if (busy) {
        Batch->replace(pane, text);
    } else {
        Batch->discard(pane);
        PaneBatch::SetText(pane, text);
    }
}

void MainWin::UpdateMainEditField(const QString &text)
{
    if (Panes().SuppressBlanks && IsBareLineEnd(text))
        return;
    const QString decoded = ReplacePunctuationCodes(text);
    // Applying the fonts hands an empty text through here; that is no incoming text.
    if (Alerts().TextAlert && !text.isEmpty())
        PlaySound(QStringLiteral("alert"));
    const bool priceLine = decoded.startsWith(QLatin1String("+++"));
    if (!priceLine || remoteprice) {
        if (priceLine)
            AppendToPane(MainEditField, decoded, chars, std::nullopt);
        else
            AppendToPane(MainEditField, decoded, chars, CommsColorFor(decoded, CommsColor, Look().FontColor));
        // Within a walk the focus moves once, at its end, unless something else has moved
        // it after this line.
        if (busy)
            focusAfterWalk = QApplication::focusWidget();
        else
            FocusInputLine();
    }
    UpdateSubEditField(decoded);
    AppendStory(decoded, text);
}

void MainWin::FocusInputLine()
{
    // The input line ends with the focus, as after any line the player reads; while
    // another page hides it, the focus stays where the player put it (Qt would
    // otherwise hand it to the hidden field and swallow the player's keys).
    if (QApplication::focusWidget() != InputEditField && InputEditField->isVisibleTo(this)) {
        MainEditField->setFocus();
        InputEditField->setFocus();
    }
}

void MainWin::UpdateStoryEditField(const QString &text)
{
    AppendStory(ReplacePunctuationCodes(text), text);
}

void MainWin::AppendStory(const QString &decoded, const QString &raw)
{
    AppendToPane(StoryEditField, decoded, chars, std::nullopt);
    if (Alerts().LogAll && Log)
        Log->AppendLog(raw);
}

void MainWin::UpdateScrollbackEditField(const QString &text)
{
    AppendToPane(ScrollbackEditField, text, chars, std::nullopt);
}

void MainWin::UpdateSubEditField(const QString &text)
{
    AppendToPane(SubEditField, text, SubPaneLimit, std::nullopt);
}

void MainWin::UpdateInputEditField(const QString &text)
{
    InputEditField->setText(InputEditField->text() + text);
    InputEditField->end(false);
}

void MainWin::UpdateLocationEditField(const QString &text)
{
    ReplacePaneText(LocationEditField, CutLongLines(PaneText(ReplacePunctuationCodes(text)), chars));
}

void MainWin::ClipEditFields()
{
    // What waits for a pane is trimmed with it, so text cut now is never inserted whole.
    Batch->flush(true);
    ClipPane(MainEditField, chars);
    ClipPane(StoryEditField, chars);
    ClipPane(ScrollbackEditField, chars);
    ClipPane(SubEditField, SubPaneLimit);
    CharsTimer->setSingleShot(true);
    CharsTimer->start(20000);
    clipbuffer = false;
}

void MainWin::CharsTimer_Action()
{
    clipbuffer = true;
}

void MainWin::SetCommsColors(const QString &digits)
{
    static const QColor table[10] = {
        QColor(), QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 215, 0),
        QColor(255, 0, 255), QColor(0, 255, 255), QColor(210, 105, 30), QColor(152, 251, 152),
        QColor(190, 190, 190),
    };
    for (int k = 0; k < 5 && k < digits.size(); ++k) {
        const QChar c = digits.at(k);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        const int digit = c.unicode() - '0';
        CommsColor[k] = digit == 0 ? Look().FontColor : table[digit];
    }
}

bool MainWin::_OptionsSuppressBlanks_Action()
{
    Panes().SuppressBlanks = !Panes().SuppressBlanks;
    return false;
}

bool MainWin::_OptionsDescToMain_Action()
{
    Panes().DescMain = !Panes().DescMain;
    return false;
}

bool MainWin::_OptionsLargeBuffer_Action()
{
    // `chars` follows the option only at the next start.
    Panes().LargeBuffer = !Panes().LargeBuffer;
    return false;
}

bool MainWin::_OptionsDumpScrollback_Action()
{
    FlushPanes();
    Batch->settle(MainEditField);
    ReplacePaneText(ScrollbackEditField, MainEditField->toPlainText());
    return false;
}
