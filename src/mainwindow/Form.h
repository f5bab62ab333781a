#pragma once
// The main window's form as data: one row per control, one builder, and the helper that
// keeps each control's locked edges at their distances from its container's edges.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVector>

class QWidget;

enum FormLock { L = 1, T = 2, R = 4, B = 8 };

// Keeps locked edges in place. Every control is measured in the content area's
// coordinates, also those inside tab pages and group boxes; a control's container is the
// content area, a tab panel or a group box.
struct FormLocks : QObject {
    struct Entry {
        QPointer<QWidget> control;
        QPointer<QWidget> container;   // the content area, a tab panel or a group box
        QRect form;                    // the control's rectangle when made
        QRect containerForm;           // its container's rectangle when made
        int locks;
    };

    explicit FormLocks(QWidget *content) : content(content) {}
    // Records a control and places it; its parent widget is watched for size changes.
    void add(QWidget *control, QWidget *container, const QRect &form, const QRect &containerForm, int locks);
    // Places every control whose parent widget is `parent`.
    void placeChildrenOf(QWidget *parent);
    void placeAll();
    // Where a rectangle locked to a container made as `containerForm` goes when the
    // container now lies at `containerNow`.
    static QRect Follow(const QRect &form, const QRect &containerForm, const QRect &containerNow, int locks);
    // A widget's rectangle in the content area's coordinates.
    QRect InContent(const QWidget *w) const;
    // Where the locks put a control now, in the content area's coordinates, worked out from
    // the form and the containers' own places, so it holds before the window is first shown.
    QRect Placed(const QWidget *control) const;
    // Code moves or resizes a control to `rect` (content coordinates); from then on its locked
    // edges keep their distances from its container as the container lies now.
    void SetRect(QWidget *control, const QRect &rect);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(const Entry &e);
    QWidget *content;
    QVector<Entry> entries;
    QHash<QWidget *, QVector<int>> byParent;
    QHash<const QWidget *, int> byControl;
};
