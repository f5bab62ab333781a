#include "mainwindow/PaneBatch.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

// Scrolling a shown pane moves its pixels at once; once per turn of the event loop is
// enough however many lines arrived, so the scroll waits for the loop.
void PaneBatch::ScrollToEndSoon(QPlainTextEdit *pane)
{
    static const char *const kPending = "quillonxScrollPending";
    if (pane->property(kPending).toBool())
        return;
    pane->setProperty(kPending, true);
    QMetaObject::invokeMethod(pane, [pane] {
        pane->setProperty(kPending, false);
        QScrollBar *bar = pane->verticalScrollBar();
        bar->setValue(bar->maximum());
    }, Qt::QueuedConnection);
}

namespace {
constexpr const char *kFromStart = "quillonxReadFromStart";

bool ReadsFromStart(const QPlainTextEdit *pane)
{
    return pane->property(kFromStart).toBool();
}

class EndKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize && event->type() != QEvent::FontChange)
            return false;
        // Seen before the pane takes the change, so the scroll bar still tells where it
        // stood. A pane read from its start that shows all of it stays at its first line.
        auto *pane = static_cast<QPlainTextEdit *>(watched);
        const QScrollBar *bar = pane->verticalScrollBar();
        if (bar->value() != bar->maximum() || (bar->maximum() == 0 && ReadsFromStart(pane)))
            return false;
        if (event->type() == QEvent::FontChange)
            QMetaObject::invokeMethod(pane, [pane] { ScrollToEndInNewFont(pane); }, Qt::QueuedConnection);
        else
            PaneBatch::ScrollToEndSoon(pane);
        return false;
    }

private:
    // Qt measures a pane's scroll range again for a new font only when a line it lays out
    // changes the text's size: lines that stay one line each (most of the game's) leave the
    // range of the old font until the next paint or the next text, and the end scrolled to
    // would be the old font's, the newest lines below view. So the range is measured in the
    // new font first.
    static void ScrollToEndInNewFont(QPlainTextEdit *pane)
    {
        QAbstractTextDocumentLayout *layout = pane->document()->documentLayout();
        emit layout->documentSizeChanged(layout->documentSize());
        QScrollBar *bar = pane->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
};
}

void PaneBatch::KeepShowingEnd(QPlainTextEdit *pane)
{
    pane->installEventFilter(new EndKeeper(pane));
}

void PaneBatch::ReadFromStart(QPlainTextEdit *pane)
{
    pane->setProperty(kFromStart, true);
}

void PaneBatch::SetText(QPlainTextEdit *pane, const QString &text)
{
    pane->setPlainText(text);
    if (!ReadsFromStart(pane))
        ScrollToEndSoon(pane);
}

void PaneBatch::Insert(QPlainTextEdit *pane, const QString &text, const std::optional<QColor> &color)
{
    if (!text.isEmpty())
        InsertRuns(pane, {Run{text, color}});
}

void PaneBatch::InsertRuns(QPlainTextEdit *pane, const QVector<Run> &runs)
{
    if (!pane || runs.isEmpty())
        return;
    QTextDocument *doc = pane->document();
    // A read-only pane has nothing to undo; an undo stack would keep every line twice.
    if (doc->isUndoRedoEnabled())
        doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    // In an edit block the cursor does not lay out the last line to find its x position.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const Run &run : runs) {
        if (run.color) {
            QTextCharFormat format;
            format.setForeground(*run.color);
            cursor.insertText(run.text, format);
        } else {
            // Without a colour the text continues in the colour in force at the end.
            cursor.insertText(run.text);
        }
    }
    cursor.endEditBlock();
    if (!ReadsFromStart(pane))
        ScrollToEndSoon(pane);
}

PaneBatch::Pending &PaneBatch::entry(QPlainTextEdit *pane, int limit)
{
    for (Pending &candidate : pending)
        if (candidate.pane == pane)
            return candidate;
    pending.append(Pending{pane, limit, 0, {}, std::nullopt});
    return pending.last();
}

void PaneBatch::Append(Pending &p, Run run)
{
    p.size += run.text.size();
    // A run without a colour continues the one before it, so the two can be one.
    if (!p.runs.isEmpty() && (!run.color || p.runs.last().color == run.color))
        p.runs.last().text += run.text;
    else
        p.runs.append(std::move(run));
}

void PaneBatch::add(QPlainTextEdit *pane, const QString &text, int limit, const std::optional<QColor> &color)
{
    if (!pane || text.isEmpty())
        return;
    Pending &p = entry(pane, limit);
    Append(p, Run{text, color});
    // What the pane would clip anyway is never laid out.
    if (p.size > 2 * qsizetype(p.limit))
        DropFront(p);
}

void PaneBatch::replace(QPlainTextEdit *pane, const QString &text)
{
    if (!pane)
        return;
    discard(pane);
    entry(pane, kNoLimit).replacement = text;
}

void PaneBatch::discard(QPlainTextEdit *pane)
{
    for (QVector<Pending> *list : {&pending, &held})
        for (qsizetype i = list->size() - 1; i >= 0; --i)
            if (list->at(i).pane == pane)
                list->removeAt(i);
}

void PaneBatch::DropFront(Pending &p)
{
    while (p.runs.size() > 1 && p.size - p.runs.first().text.size() >= p.limit) {
        p.size -= p.runs.first().text.size();
        const std::optional<QColor> colour = p.runs.first().color;
        p.runs.removeFirst();
        if (!p.runs.first().color)
            p.runs.first().color = colour;
    }
    Run &first = p.runs.first();
    if (p.size > p.limit) {
        first.text.remove(0, p.size - p.limit);
        p.size = p.limit;
    }
}

bool PaneBatch::OutOfView(const QPlainTextEdit *pane)
{
    for (const QWidget *w = pane; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden())
            return true;
    return false;
}

void PaneBatch::Put(Pending &p, bool clip)
{
    if (p.replacement)
        SetText(p.pane, *p.replacement);
    if (p.size > p.limit)
        DropFront(p);
    InsertRuns(p.pane, p.runs);
    // Trimmed after the insert, so that text without a colour of its own still takes
    // the colour in force at the end of the pane.
    if (p.limit < kNoLimit)
        KeepLast(p.pane, clip ? p.limit : p.limit + p.size);
}

std::optional<PaneBatch::Pending> PaneBatch::takeHeld(QPlainTextEdit *pane)
{
    for (qsizetype i = 0; i < held.size(); ++i)
        if (held.at(i).pane == pane)
            return held.takeAt(i);
    return std::nullopt;
}

void PaneBatch::flush(bool clip)
{
    // Taken first: inserting can run code that adds text again.
    QVector<Pending> work = std::move(pending);
    pending.clear();
    for (Pending &p : work) {
        // What was kept back comes first (a pane whose whole text is replaced has none).
        if (std::optional<Pending> first = p.replacement ? std::nullopt : takeHeld(p.pane)) {
            for (Run &run : p.runs)
                Append(*first, std::move(run));
            p = std::move(*first);
        }
        if (!clip && !p.replacement && OutOfView(p.pane)) {
            if (p.size > p.limit)
                DropFront(p);
            held.append(std::move(p));
        } else {
            Put(p, clip);
        }
    }
    if (clip)
        PutHeld(true, false);
}

void PaneBatch::settle(QPlainTextEdit *pane)
{
    if (std::optional<Pending> p = takeHeld(pane))
        Put(*p, false);
}

void PaneBatch::settleInView()
{
    PutHeld(false, true);
}

void PaneBatch::PutHeld(bool clip, bool onlyInView)
{
    for (qsizetype i = held.size() - 1; i >= 0; --i) {
        if (onlyInView && OutOfView(held.at(i).pane))
            continue;
        Pending p = held.takeAt(i);
        Put(p, clip);
    }
}

void PaneBatch::KeepLast(QPlainTextEdit *pane, qsizetype limit)
{
    if (!pane)
        return;
    QTextDocument *doc = pane->document();
    const qsizetype count = doc->characterCount() - 1;
    if (count <= limit)
        return;
    QTextCursor cursor(doc);
    // In an edit block the cursor does not lay out the new first line to find its x position.
    cursor.beginEditBlock();
    cursor.setPosition(int(count - limit), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}
