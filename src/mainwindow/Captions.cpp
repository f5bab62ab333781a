/*
 * Shows server text and the window's own captions in Qt controls. The setters keep "&" and "[*]"
 * literal and cap the text at ShownCaption's length. The measuring helpers find the room a
 * control's caption gets, less the style's padding and any neighbour overlapping it. They then
 * shrink the font in half-point steps until the drawn text fits. FitCaption stores a control's
 * first font in a dynamic property, so each later fit starts from that size and can grow back to
 * it. CaptionFrame records the head and tail lengths when a framed caption is set, and
 * FramedCaption and FramedPlate consult it while painting, eliding only the middle when the whole
 * is too wide.
 */
#include "mainwindow/Captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QWidget>

#include "mainwindow/Fonts.h"

QString ShownCaption(const QString &text)
{
    // Longer text is cut to its first 4096 characters, so a 10000-character text shows 4096;
    // shorter text passes unchanged.
    constexpr qsizetype kLongest = 4096;
    return text.size() > kLongest ? text.first(kLongest) : text;
}

namespace {
// Buttons and group box titles take "&" as a shortcut marker; "&&" draws one "&".
QString WithoutShortcuts(const QString &text)
{
    QString literal = ShownCaption(text);
    // Doubling every "&" makes each one draw as itself: "A&B" is set as "A&&B", which Qt draws as
    // "A&B" with no shortcut.
    literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return literal;
}
}

void SetCaption(QAbstractButton *button, const QString &text)
{
    button->setText(WithoutShortcuts(text));
}

void SetCaption(QGroupBox *box, const QString &text)
{
    box->setTitle(WithoutShortcuts(text));
}

void SetCaption(QLabel *label, const QString &text)
{
    // Plain format keeps the label from reading server text as rich text when it looks like
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(ShownCaption(text));
}

void SetLiteralWindowTitle(QWidget *window, const QString &text)
{
    // Qt shows "[*][*]" as a literal "[*]".
    QString literal = ShownCaption(text);
    // "a[*]b" is set as "a[*][*]b", so the title reads "a[*]b".
    literal.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(literal);
}

QString WithoutMnemonics(const QString &text)
{
    QString drawn;
    drawn.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" is skipped and the character after it kept: "&&" yields "&", "&F" yields "F"; a
        // trailing "&" has nothing after it and stays.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        drawn += text.at(i);
    }
    return drawn;
}

namespace {
// Builds the option the way the button fills it for painting, so the style's contents rectangle
// matches what it draws; the flat and default features can change the style's padding.
QStyleOptionButton ButtonOption(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    return option;
}

// Dynamic property that holds the font a control had before its first fit.
constexpr const char *kFormFont = "quillonxFormFont";
}

QString DrawnCaption(const QWidget *control)
{
    // A label's text is drawn as it stands, since SetCaption makes it plain.
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return WithoutMnemonics(button->text());
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return WithoutMnemonics(box->title());
    return QString();
}

namespace {
// The part of a room (in the control's coordinates) that no neighbour covers: some boxes
// were measured for a narrower font and run under the field or list beside them. A frame
// that holds controls (a group box) lies behind them and covers nothing.
QRect Uncovered(const QWidget *control, QRect room)
{
    const QWidget *parent = control->parentWidget();
    if (!parent || control->isWindow())
        return room;
    // Sibling geometry is in the parent's coordinates; shifting by the control's position brings
    // it into the room's.
    const QPoint origin = control->pos();
    for (const QObject *child : parent->children()) {
        const auto *other = qobject_cast<const QWidget *>(child);
        if (!other || other == control || other->isWindow() || other->isHidden() || qobject_cast<const QGroupBox *>(other))
            continue;
        const QRect cover = other->geometry().translated(-origin);
        if (!cover.intersects(room))
            continue;
        // A neighbour starting right of the room's left edge ends the room just before it;
        // otherwise one starting below its top ends it just above. One covering the top-left
        // corner leaves the room unchanged. Example: room x 0..199 and a field at x=150 leave x
        // 0..149.
        if (cover.left() > room.left())
            room.setRight(cover.left() - 1);
        else if (cover.top() > room.top())
            room.setBottom(cover.top() - 1);
    }
    return room;
}
}

QSize CaptionRoom(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const int m = label->margin();
        // The room is the contents rectangle less the margin on every side and, here, a positive
        // indent on the left.
        return Uncovered(label, label->contentsRect().adjusted(m + qMax(0, label->indent()), m, -m, -m)).size();
    }
    QStyle::SubElement contents;
    if (qobject_cast<const QPushButton *>(control))
        contents = QStyle::SE_PushButtonContents;
    else if (qobject_cast<const QCheckBox *>(control))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(control))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QGroupBox *>(control))
        // The title stands within the frame's rounded corners.
        return control->rect().adjusted(8, 0, -8, 0).size();
    else
        return {};
    const auto *button = static_cast<const QAbstractButton *>(control);
    const QStyleOptionButton option = ButtonOption(button);
    // The style's contents rectangle is computed from the same option the button paints with; a
    // push button with an icon then loses the icon's width plus a 4-pixel gap.
    QRect room = control->style()->subElementRect(contents, &option, control);
    // A push button draws its icon beside the caption.
    if (contents == QStyle::SE_PushButtonContents && !option.icon.isNull())
        room.setWidth(room.width() - option.iconSize.width() - 4);
    return Uncovered(control, room).size();
}

bool CaptionFits(const QFont &font, const QString &text, const QSize &room, bool wrap)
{
    const QFontMetrics metrics(font);
    if (wrap) {
        // The 2^20-pixel height lets the wrapped text take what it needs. Width is checked too,
        // because a single unbreakable word can run past the room.
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Without wrapping, each "\n" starts a line, so two lines need twice the font's line height.
    return widest <= room.width() && metrics.height() * int(lines.size()) <= room.height();
}

QFont FittedFont(const QFont &font, const QString &text, const QSize &room, bool wrap)
{
    if (text.isEmpty() || CaptionFits(font, text, room, wrap))
        return font;
    QFont smaller = font;
    // A font sized in pixels reports no point size, so the size it actually resolved to is used
    // instead.
    qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // Half-point steps: the caption loses no more size than it must.
    while (size > kMinFontSize) {
        // From 10 points the steps try 9.5, then 9, and so on down to kMinFontSize. The smallest
        // is returned even if the text still does not fit.
        size = qMax(kMinFontSize, size - 0.5);
        smaller.setPointSizeF(size);
        if (CaptionFits(smaller, text, room, wrap))
            break;
    }
    return smaller;
}

void FitCaption(QWidget *control)
{
    // The font the control was made with is the one its caption is drawn in whenever it fits.
    QVariant made = control->property(kFormFont);
    // Only the first call records the font, so later fits measure from the original size rather
    // than a shrunk one.
    if (!made.isValid()) {
        made = control->font();
        control->setProperty(kFormFont, made);
    }
    const auto *label = qobject_cast<const QLabel *>(control);
    const QFont fitted = FittedFont(made.value<QFont>(), DrawnCaption(control), CaptionRoom(control),
                                    label && label->wordWrap());
    // The font is set only when it changes, so an unchanged fit sends no font change to the
    // control.
    if (fitted != control->font())
        control->setFont(fitted);
}

void FitCaptions(QWidget *window)
{
    // Group boxes are left alone: their font would pass to every control inside them.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // Controls whose drawn caption is empty keep their font.
        if ((qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control))
            && !DrawnCaption(control).isEmpty())
            FitCaption(control);
    }
}

QString CaptionFrame::set(const QString &head, const QString &middle, const QString &tail)
{
    // The middle is capped as any caption is; the head and tail lengths mark where it sits within
    // the whole.
    framed = head + ShownCaption(middle) + tail;
    headLength = head.size();
    tailLength = tail.size();
    return framed;
}

QString CaptionFrame::drawn(const QString &shown, const QFont &font, int room) const
{
    // Any other text, such as one set since by SetCaption, is drawn as it stands.
    if (shown != framed)
        return shown;
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(shown) <= room)
        return shown;
    const QString head = shown.first(headLength), tail = shown.last(tailLength);
    const QString middle = shown.sliced(headLength, shown.size() - headLength - tailLength);
    // The middle gets whatever the ends leave. With room 200, a 40-pixel head and a 30-pixel tail,
    // it gets 130 pixels, cut at its right end; a negative remainder is clamped to 0.
    const int left = room - metrics.horizontalAdvance(head) - metrics.horizontalAdvance(tail);
    return head + metrics.elidedText(middle, Qt::ElideRight, qMax(0, left)) + tail;
}

void SetFramedCaption(QLabel *label, const QString &head, const QString &middle, const QString &tail)
{
    // Only a FramedCaption keeps the frame; a plain label shows the joined text.
    if (auto *framed = qobject_cast<FramedCaption *>(label))
        framed->setFramed(head, middle, tail);
    else
        SetCaption(label, head + middle + tail);
}

void SetFramedCaption(QAbstractButton *button, const QString &head, const QString &middle, const QString &tail)
{
    if (auto *plate = qobject_cast<FramedPlate *>(button))
        plate->setFramed(head, middle, tail);
    else
        SetCaption(button, head + middle + tail);
}

void SetFramedCaption(QGroupBox *box, const QString &head, const QString &middle, const QString &tail)
{
    // Group boxes have no framed form, so they show the whole joined text.
    SetCaption(box, head + middle + tail);
}

void FramedCaption::setFramed(const QString &head, const QString &middle, const QString &tail)
{
    SetCaption(this, frame.set(head, middle, tail));
}

QString FramedCaption::drawnText() const
{
    // The width comes from CaptionRoom, neighbours' overlap included, and is computed anew at each
    // paint.
    return frame.drawn(text(), font(), CaptionRoom(this).width());
}

void FramedCaption::paintEvent(QPaintEvent *event)
{
    const QString drawn = drawnText();
    // When nothing is cut, the label paints itself. A cut text is drawn in the contents less the
    // margin, with the alignment mirrored for right-to-left layouts.
    if (drawn == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int m = margin();
    style()->drawItemText(&painter, contentsRect().adjusted(m, m, -m, -m),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          drawn, foregroundRole());
}

void FramedPlate::setFramed(const QString &head, const QString &middle, const QString &tail)
{
    SetCaption(this, frame.set(head, middle, tail));
}

QString FramedPlate::drawnText() const
{
    // The plate's text holds doubled "&"s, so its drawn form is what matches the framed whole.
    return frame.drawn(DrawnCaption(this), font(), CaptionRoom(this).width());
}

void FramedPlate::paintEvent(QPaintEvent *event)
{
    const QString drawn = drawnText();
    if (drawn == DrawnCaption(this)) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The cut text's "&"s are doubled again so the style draws them literally.
    option.text = QString(drawn).replace(QLatin1Char('&'), QStringLiteral("&&"));
    painter.drawControl(QStyle::CE_PushButton, option);
}
