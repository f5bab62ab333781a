// Lines the client writes to the game server, and the client stream display.
#include "app/MainWin.h"
#include "settings/PaneOptions.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTcpSocket>

void MainWin::WriteRaw(const QString &text)
{
    TCPSocket1->write(text.toLatin1());
}

void MainWin::SendLine(const QString &line)
{
    SendMaskedLine(line, line);
}

void MainWin::SendMaskedLine(const QString &line, const QString &shown)
{
    // Only the socket gets `line`; everything the player or a log can see works from `shown`.
    const QString lower = shown.toLower();
    if (lower == QLatin1String("look") || lower == QLatin1String("l"))
        SpeechParam = SpokenLocation::Look;
    else if (lower == QLatin1String("glance") || lower == QLatin1String("gl"))
        SpeechParam = SpokenLocation::Glance;

    // Words are cut at single blanks, so "tell  name" has an empty second word. With no
    // partner nothing is copied, whatever the command says.
    const QStringList words = lower.split(QLatin1Char(' '));
    if (!TBName.isEmpty() && words.size() >= 2 && words.at(0) == QLatin1String("tell")
        && words.at(1) == TBName.toLower())
        UpdateTightBeamEditField(QLatin1Char('>') + shown + QLatin1Char('\n'));

    WriteRaw(line + QStringLiteral("\r\n"));
    if (!Panes().SuppressBlanks)
        UpdateMainEditField(QStringLiteral("\n"));
    UpdateMainEditField(QStringLiteral("> ") + shown + QLatin1Char('\n'));
    if (!Panes().SuppressBlanks)
        UpdateMainEditField(QStringLiteral("\n"));
    if (scrollback_send)
        UpdateScrollbackEditField(QLatin1Char('>') + shown + QLatin1Char('\n'));
    // On the other pages (the map, say) the focus stays where the player put it.
    if (TabPanel2->currentIndex() == 0)
        InputEditField->setFocus();
}

void MainWin::SendHiddenLine(const QString &line)
{
    WriteRaw(line + QStringLiteral("\r\n"));
    UpdateStoryEditField(QLatin1Char('>') + line + QLatin1Char('\n'));
    if (scrollback_send)
        UpdateScrollbackEditField(QLatin1Char('>') + line + QLatin1Char('\n'));
}

bool MainWin::_HelpDisplayClientStream_Action()
{
    scrollback_send = !scrollback_send;
    return false;
}

bool MainWin::_HelpDisplayServerStream_Action()
{
    scrollback_receive = !scrollback_receive;
    return false;
}

bool MainWin::_DebugAddClientStream_Action()
{
    return _HelpDisplayClientStream_Action();
}

bool MainWin::_DebugAddServerStream_Action()
{
    return _HelpDisplayServerStream_Action();
}

bool MainWin::_FileDebugDump_Action()
{
    ++dump;
    return false;
}
