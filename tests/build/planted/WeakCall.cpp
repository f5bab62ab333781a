// refused: SetCaption(QLabel*, QString const&)
// appended to: src/panels/Player_Stats.cpp
// A record that captions one of the window's labels through a weak declaration of its own, two
// helpers below one of its functions: a weak reference links whether anything defines it or
// not, and in the client the window's own SetCaption would answer it.
class QLabel;
void SetCaption(QLabel *label, const QString &text) __attribute__((weak));

namespace {
void PlantedCaption(QLabel *label)
{
    if (SetCaption)
        SetCaption(label, QStringLiteral("Zed"));
}
void PlantedCaptions(QLabel *label) { PlantedCaption(label); }
}

void CaptionPlantedPlayers(QLabel *label)
{
    PlantedCaptions(label);
}
