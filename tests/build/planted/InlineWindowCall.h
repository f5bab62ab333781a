// refused: names QLabel
// appended to: src/panels/Player_Stats.h
// A record header whose inline function takes one of the window's labels and captions it
// through the window's own function: no record calls it, so the records' library never holds
// it, but every source of the window that includes the header would.
class QLabel;
void SetCaption(QLabel *label, const QString &text);

inline void CaptionPlayers(QLabel *label, const Player_Stats &players)
{
    SetCaption(label, players.PlayerRankNames.join(QLatin1Char(' ')));
}
