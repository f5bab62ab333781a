// refused: qDrawShadePanel(QPainter*, int, int, int, int, QPalette const&, bool, int, QBrush const*)
// appended to: src/alerts/Friend_Stats.cpp
// A record that draws as Qt Widgets does, through a declaration of its own, two helpers below
// one of its functions: Qt Gui's headers know QPainter and QPalette, so it compiles.
class QPainter;
class QPalette;
class QBrush;
void qDrawShadePanel(QPainter *p, int x, int y, int w, int h, const QPalette &pal, bool sunken,
                     int lineWidth, const QBrush *fill);

namespace {
void PlantedPanel(QPainter *p, const QPalette &pal) { qDrawShadePanel(p, 0, 0, 8, 8, pal, true, 1, nullptr); }
void PlantedFrame(QPainter *p, const QPalette &pal) { PlantedPanel(p, pal); }
}

void DrawPlantedFriend(QPainter *p, const QPalette &pal)
{
    PlantedFrame(p, pal);
}
