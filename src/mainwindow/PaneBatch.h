#pragma once
// Text for the long panes, gathered while a walk runs and inserted once at its end: one
// insert and one layout per pane instead of one per line, which is what keeps the client
// ahead of a flood of server text. Outside a walk text goes in at once.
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

    // A limit for panes that keep all their text.
    static constexpr int kNoLimit = 1 << 29;

    void add(QPlainTextEdit *pane, const QString &text, int limit, const std::optional<QColor> &color);
    // Forgets what waits for a pane whose whole text is about to be replaced.
    void discard(QPlainTextEdit *pane);
    void flush();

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
    };
    static void DropFront(Pending &p);
    static void InsertRuns(QPlainTextEdit *pane, const QVector<Run> &runs);
    QVector<Pending> pending;
};
