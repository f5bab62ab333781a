#pragma once
// Server text shown on captions and titles appears exactly as sent: Qt would otherwise
// take "&" on a button as a shortcut marker and "[*]" in a title as the modified marker.
// The window's own captions are drawn whole: the boxes they stand in were measured with
// another platform's font, and where ours runs wider the caption is drawn smaller.
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QWidget;

// What a caption, title or list cell shows of a text: no screen shows more in one row, and
// Qt measures and lays out the whole text, which for megabytes takes seconds.
QString ShownCaption(const QString &text);

// One form for each kind of control that shows a caption; a control that shows none (or a
// plain QWidget) has no form, so a caption sent to it fails to compile instead of vanishing.
void SetCaption(QAbstractButton *button, const QString &text);
void SetCaption(QLabel *label, const QString &text);
void SetCaption(QGroupBox *box, const QString &text);
// A window title that shows the text literally.
void SetLiteralWindowTitle(QWidget *window, const QString &text);

// A button's or group box's text as drawn: "&&" is an "&", a lone "&" marks the next letter
// as a shortcut and is not drawn.
QString WithoutMnemonics(const QString &text);
// The text a control draws for its caption (WithoutMnemonics for a button or group box).
QString DrawnCaption(const QWidget *control);
// The room a control's caption is drawn in: the control less its frame, margins, padding
// or check indicator as the style draws them. Empty for a control without a caption.
QSize CaptionRoom(const QWidget *control);
// Whether text in this font fits the room: one line of it, or wrapped at the room's width.
bool CaptionFits(const QFont &font, const QString &text, const QSize &room, bool wrap);
// The largest font no larger than `font` (and no smaller than the smallest drawn size) at
// which the text fits the room; `font` itself when it fits.
QFont FittedFont(const QFont &font, const QString &text, const QSize &room, bool wrap = false);
// Draws a control's own caption whole: in the font it was made with when that fits, else
// in the largest smaller size that does. Call again after the caption changes.
void FitCaption(QWidget *control);
// Fits the caption of every label, button and group box of a window as it was built.
void FitCaptions(QWidget *window);

// How a caption that holds server text between texts of the window's own ("-", the rank,
// "-"; "Examine ", the name) is drawn: when the whole does not fit, only the server text is
// cut, and the ends stay whole.
class CaptionFrame {
public:
    // The whole caption, head, middle and tail as one text.
    QString set(const QString &head, const QString &middle, const QString &tail);
    // What a control showing `shown` draws in `room` pixels: `shown` itself when it is not
    // the framed text (a caption of the window's own set since) or when it fits, else the
    // ends around as much of the middle as fits.
    QString drawn(const QString &shown, const QFont &font, int room) const;

private:
    QString framed;
    qsizetype headLength = 0, tailLength = 0;
};

// Shows head, middle and tail on a framed label or plate; any other label, button or group
// box shows the whole, as SetCaption would.
void SetFramedCaption(QLabel *label, const QString &head, const QString &middle, const QString &tail);
void SetFramedCaption(QAbstractButton *button, const QString &head, const QString &middle, const QString &tail);
void SetFramedCaption(QGroupBox *box, const QString &head, const QString &middle, const QString &tail);

// A label that frames server text.
class FramedCaption : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Shows head, middle and tail as one plain text; text() is the whole of it.
    void setFramed(const QString &head, const QString &middle, const QString &tail);
    // What the label draws: the whole text, or the ends around as much of the middle as fits.
    QString drawnText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CaptionFrame frame;
};

// A caption plate (a flat button) that frames server text.
class FramedPlate : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    // Shows head, middle and tail literally; DrawnCaption() is the whole of it.
    void setFramed(const QString &head, const QString &middle, const QString &tail);
    // What the plate draws: the whole caption, or the ends around as much of the middle as fits.
    QString drawnText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CaptionFrame frame;
};
