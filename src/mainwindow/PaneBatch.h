#pragma once
// Text for the long panes, gathered while a walk runs and inserted once at its end: one
// insert and one layout per pane instead of one per line, which is what keeps the client
// ahead of a flood of server text. Outside a walk text goes in at once.
//
// A pane on a page out of view keeps its walks' text back, cut to its limit as the pane
// itself would cut it, until its page comes to the front or its text is wanted (`settle`):
// nobody sees a hidden pane fill, and a flood then inserts each hidden pane's text once
// instead of once per walk.
#include <QColor>
#include <QString>
#include <QVector>
#include <optional>

class QPlainTextEdit;

class PaneBatch {
public:
    // Inserts at the end of the pane, keeping at most `limit` characters of this text;
    // with no colour the text continues in the colour in force at the end of the pane.
    static void Insert(QPlainTextEdit *pane, const QString &text, const std::optional<QColor> &color);
    // The pane's whole text becomes `text`, shown from its end as new text is, or from its
    // first line in a pane read from its start.
    static void SetText(QPlainTextEdit *pane, const QString &text);

    // Scrolls the pane to its end once the event loop turns.
    static void ScrollToEndSoon(QPlainTextEdit *pane);
    // A pane that shows its end keeps showing it, its last line whole, through a new size
    // or font (Qt keeps the top line, which leaves the last one cut or out of view).
    static void KeepShowingEnd(QPlainTextEdit *pane);
    // A pane read from its first line (a report that is replaced whole): new text leaves
    // it where it is instead of scrolling it to its end.
    static void ReadFromStart(QPlainTextEdit *pane);

    // A limit for panes that keep all their text.
    static constexpr int kNoLimit = 1 << 29;

    void add(QPlainTextEdit *pane, const QString &text, int limit, const std::optional<QColor> &color);
    // Forgets what waits for a pane whose whole text is about to be replaced.
    void discard(QPlainTextEdit *pane);
    // The pane's whole text becomes `text` when the batch is flushed; what is added after
    // it follows it.
    void replace(QPlainTextEdit *pane, const QString &text);
    // A pane with a limit keeps at most its limit of older text plus what this flush adds,
    // so a flood cannot grow it between clips; with `clip` it keeps just its limit, and
    // text kept back goes in too.
    void flush(bool clip = false);
    // Inserts what is kept back for `pane`.
    void settle(QPlainTextEdit *pane);
    // Inserts what is kept back for the panes whose pages are now in view.
    void settleInView();

    // Leaves exactly the last `limit` characters; the cut may fall inside a line.
    static void KeepLast(QPlainTextEdit *pane, qsizetype limit);

private:
    struct Run {
        QString text;
        std::optional<QColor> color;
    };
    struct Pending {
        QPlainTextEdit *pane = nullptr;
        int limit = 0;
        qsizetype size = 0;
        QVector<Run> runs;
        std::optional<QString> replacement;   // the whole text the pane takes first
    };
    Pending &entry(QPlainTextEdit *pane, int limit);
    std::optional<Pending> takeHeld(QPlainTextEdit *pane);
    // Whether the pane's page is out of view: the pane or a widget between it and its
    // window is hidden.
    static bool OutOfView(const QPlainTextEdit *pane);
    static void Append(Pending &p, Run run);
    static void DropFront(Pending &p);
    static void InsertRuns(QPlainTextEdit *pane, const QVector<Run> &runs);
    // Inserts `p` into its pane and trims the pane's front.
    static void Put(Pending &p, bool clip);
    void PutHeld(bool clip, bool onlyInView);
    QVector<Pending> pending;
    QVector<Pending> held;   // text kept back for panes out of view
};
