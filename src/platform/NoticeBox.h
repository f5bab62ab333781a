#pragma once
// A notice's shape and place on the screen: a message box that stays whole on the screen
// however many texts it holds (its text scrolls inside it where the screen has no room for
// all of it), standing clear of the player's windows wherever the screen allows.
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QSize>

class QLabel;
class QScrollArea;

class NoticeBox : public QMessageBox {
    Q_OBJECT
public:
    explicit NoticeBox(const QString &text);
    // Its frame, title bar and all, within `room` (less `frame`, the window manager's border
    // round the box): the text wrapped as a message box wraps it, and scrolled where it is
    // taller than the room leaves it.
    void fitWithin(QSize room, QMargins frame);
    bool scrolls() const;

protected:
    // A message box sizes itself to its whole text on these; the notice fits itself again
    // after it.
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fit();
    QLabel *label = nullptr;
    QScrollArea *textArea = nullptr;
    QSize room;
    QMargins frame;
};

// Where a notice's frame of size `frame` stands on `room` (the screen's available area):
// at `wanted` where it covers none of `windows` (the frames of the player's windows), else at
// the place nearest to it that covers none, `step` further down and right for each notice
// already open before it (`place`) so that they stand apart. Where no place is clear, at
// `wanted`; always kept on `room`.
QPoint NoticeSpot(QRect room, QSize frame, QPoint wanted, const QList<QRect> &windows, int place, int step);
