// The text panes: how text gets into them, and how they are kept to their limits.
#include "app/MainWin.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

namespace {
// Panes take text as plain text; a CR, with or without its LF, ends a line.
QString PaneText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void AppendPlain(QPlainTextEdit *pane, const QString &text, int limit)
{
    if (!pane || text.isEmpty())
        return;
    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::End);
    // The pane keeps only its newest `limit` characters; laying out more would be wasted.
    cursor.insertText(PaneText(text.size() > limit ? text.right(limit) : text));
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
}

void KeepLast(QPlainTextEdit *pane, int limit)
{
    if (!pane)
        return;
    const int count = pane->document()->characterCount() - 1;
    if (count <= limit)
        return;
    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, count - limit);
    cursor.removeSelectedText();
}
}

void MainWin::UpdateMainEditField(const QString &text)
{
    if (SuppressBlanks && (text == QLatin1String("\n") || text == QLatin1String("\r")))
        return;
    const QString decoded = ReplacePunctuationCodes(text);
    if (TextAlert)
        PlaySound(QStringLiteral("alert"));
    if (!decoded.startsWith(QLatin1String("+++")) || remoteprice)
        AppendPlain(MainEditField, decoded, chars);
    UpdateSubEditField(decoded);
    UpdateStoryEditField(text);
}

void MainWin::UpdateStoryEditField(const QString &text)
{
    Q_UNUSED(text);
}

void MainWin::UpdateScrollbackEditField(const QString &text)
{
    Q_UNUSED(text);
}

void MainWin::UpdateSubEditField(const QString &text)
{
    Q_UNUSED(text);
}

void MainWin::UpdateInputEditField(const QString &text)
{
    InputEditField->setText(InputEditField->text() + text);
}

void MainWin::UpdateLocationEditField(const QString &text)
{
    Q_UNUSED(text);
}

void MainWin::ClipEditFields()
{
    KeepLast(MainEditField, chars);
    clipbuffer = false;
    CharsTimer->start();
}

void MainWin::CharsTimer_Action()
{
    clipbuffer = true;
}

bool MainWin::_OptionsSuppressBlanks_Action() { return false; }
bool MainWin::_OptionsDescToMain_Action() { return false; }
bool MainWin::_OptionsLargeBuffer_Action() { return false; }
bool MainWin::_OptionsDumpScrollback_Action() { return false; }
