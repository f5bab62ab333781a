// The command history: the lines typed into the input line, recalled with the arrow keys.
#include "app/MainWin.h"

#include <QLineEdit>

namespace {
// Moves and looks come too often to be worth recalling.
const QStringList kUnrecorded{
    QStringLiteral("n"), QStringLiteral("ne"), QStringLiteral("e"), QStringLiteral("se"),
    QStringLiteral("s"), QStringLiteral("sw"), QStringLiteral("w"), QStringLiteral("nw"),
    QStringLiteral("in"), QStringLiteral("o"), QStringLiteral("out"), QStringLiteral("u"),
    QStringLiteral("up"), QStringLiteral("d"), QStringLiteral("down"), QStringLiteral("board"),
    QStringLiteral("l"), QStringLiteral("gl"), QStringLiteral("sc"), QStringLiteral("st"),
};
constexpr int kHistoryEntries = 31;
}

void MainWin::UpdateCmdHistory(const QString &command)
{
    // "N", "Board" and "GL" are the same moves and looks.
    if (kUnrecorded.contains(command, Qt::CaseInsensitive))
        return;
    CmdHistory.append(command);
    if (CmdHistory.size() > kHistoryEntries)
        CmdHistory.removeFirst();
}

void MainWin::DisplayCmdHistory(const QString &direction)
{
    const int newest = int(CmdHistory.size()) - 1;
    if (!CmdHistory.isEmpty() && direction == QLatin1String("back")) {
        if (HistoryIndex > newest)
            HistoryIndex = newest;
        // A negative index (never set so, but an int all the same) would read before the list.
        HistoryIndex = qMax(HistoryIndex, 0);
        InputEditField->setText(CmdHistory.at(newest - HistoryIndex));
        ++HistoryIndex;
    }
    if (direction == QLatin1String("forward")) {
        InputEditField->setText(QString());
        HistoryIndex = 0;
    }
}

void MainWin::ClearCmdHistory()
{
    CmdHistory.clear();
}
