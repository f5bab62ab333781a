#include "platform/NoticeBox.h"

#include "platform/QtPlatform.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {
// As wide as a message box lets its text grow before it wraps it.
constexpr int kWidestText = 500;
// However little room there is, this many lines of text show.
constexpr int kFewestLines = 3;
}

NoticeBox::NoticeBox(const QString &text)
    : QMessageBox(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok)
{
    setTextFormat(Qt::PlainText);
    // The box's own label stays the text the player reads, selects and copies; it only moves
    // into an area that scrolls, in its place in the box's grid.
    label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const int at = label && grid ? grid->indexOf(label) : -1;
    if (at < 0) {
        label = nullptr;
        return;
    }
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    textArea = new QScrollArea(this);
    textArea->setFrameShape(QFrame::NoFrame);
    textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    textArea->setWidgetResizable(true);
    // Clicks and keys go to the box as they did: Ctrl+C there copies what it says.
    textArea->setFocusPolicy(Qt::NoFocus);
    textArea->setWidget(label);
    grid->addWidget(textArea, row, column, rows, columns);
    // Sized by fit() alone; until then it takes no room.
    textArea->setFixedSize(0, 0);
}

bool NoticeBox::scrolls() const
{
    return textArea && textArea->verticalScrollBar()->maximum() > 0;
}

void NoticeBox::fitWithin(QSize roomOnScreen, QMargins frameRound)
{
    room = roomOnScreen;
    frame = frameRound;
    fit();
}

void NoticeBox::fit()
{
    if (!textArea || room.isEmpty())
        return;
    label->setWordWrap(true);
    const QFontMetrics metrics = label->fontMetrics();
    const int roomWidth = room.width() - frame.left() - frame.right();
    const int roomHeight = room.height() - frame.top() - frame.bottom();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, textArea);

    // The box's own margins and buttons, without its text.
    const QSize bare = layout()->totalMinimumSize() - textArea->minimumSize();

    int widest = 1;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line) + 1);
    int width = std::clamp(std::min(widest, kWidestText), 1, std::max(1, roomWidth - bare.width() - bar));
    int height = label->heightForWidth(width);
    const int mostHeight = std::max(kFewestLines * metrics.lineSpacing(), roomHeight - bare.height());
    if (height > mostHeight) {
        // The scroll bar takes its room beside the text, which keeps its width.
        height = mostHeight;
        width += bar;
    }
    textArea->setFixedSize(width, height);
    setFixedSize(layout()->totalMinimumSize().expandedTo(bare));
}

bool NoticeBox::event(QEvent *e)
{
    const bool handled = QMessageBox::event(e);
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::FontChange)
        fit();
    return handled;
}

void NoticeBox::showEvent(QShowEvent *e)
{
    QMessageBox::showEvent(e);
    fit();
}

QPoint NoticeSpot(QRect room, QSize frame, QPoint wanted, const QList<QRect> &windows, int place, int step)
{
    const auto onRoom = [&](QPoint at) {
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
        return at;
    };
    const auto clear = [&](QPoint at) {
        const QRect box(at, frame);
        return std::none_of(windows.begin(), windows.end(), [&](const QRect &w) { return w.intersects(box); });
    };
    const QPoint first = onRoom(wanted);
    if (clear(first))
        return first;
    // Beside, above or below each window, the later notices further right and down on
    // either side of it, and every mix of those across the windows.
    const int before = step * place, after = step * std::max(0, QtPrompts::kMostNotices - 1 - place);
    QList<int> xs{wanted.x()}, ys{wanted.y()};
    for (const QRect &w : windows) {
        xs << w.left() - frame.width() - after << w.right() + 1 + before;
        ys << w.top() - frame.height() - after << w.bottom() + 1 + before;
    }
    QPoint best = first;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (int x : xs)
        for (int y : ys) {
            const QPoint at = onRoom(QPoint(x, y));
            const QPoint off = at - wanted;
            const qint64 distance = qint64(off.x()) * off.x() + qint64(off.y()) * off.y();
            if (distance < nearest && clear(at)) {
                nearest = distance;
                best = at;
            }
        }
    return best;
}
