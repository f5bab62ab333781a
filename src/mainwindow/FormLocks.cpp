/*
 * Places form controls by their edge locks. add records a control with its rectangle and its
 * container's rectangle as made; Follow shifts or stretches that rectangle along each axis to
 * match where the container lies now; place writes the result into the parent widget's
 * coordinates. Placed follows the chain of containers through their own entries, so nested
 * containers are worked out from the form data and not from the widgets' current geometry. Every
 * parent widget is watched, and its resize, move or show places its children again.
 */
#include "mainwindow/Form.h"

#include <QEvent>
#include <QWidget>

void FormLocks::add(QWidget *control, QWidget *container, const QRect &form,
                    const QRect &containerForm, int locks)
{
    // The filter is installed once per parent. byParent and byControl store indices into entries,
    // which is only ever appended to, so those indices stay valid.
    QWidget *parent = control->parentWidget();
    if (!byParent.contains(parent))
        parent->installEventFilter(this);
    byParent[parent].append(entries.size());
    byControl.insert(control, entries.size());
    entries.append({control, container, form, containerForm, locks});
    place(entries.last());
}

QRect FormLocks::Follow(const QRect &form, const QRect &containerForm, const QRect &containerNow, int locks)
{
    // Example: a control at x 10, width 50, in a container made at x 0, width 100, has before 10
    // and after 40. When the container grows to width 200, L|R gives x 10, width 150; R alone
    // gives x 200-40-50 = 110; L alone, or no horizontal lock at all, keeps x 10.
    auto axis = [](int pos, int size, int cPos, int cSize, int nowPos, int nowSize, bool near, bool far,
                   int &outPos, int &outSize) {
        const int before = pos - cPos;
        const int after = (cPos + cSize) - (pos + size);
        outSize = size;
        if (near && far) {
            outPos = nowPos + before;
            // Stretching never produces a negative size; a container squeezed below before+after
            // gives width 0.
            outSize = qMax(0, nowSize - before - after);
        } else if (far) {
            outPos = nowPos + nowSize - after - size;
        } else {
            outPos = nowPos + before;
        }
    };
    int x, w, y, h;
    axis(form.x(), form.width(), containerForm.x(), containerForm.width(), containerNow.x(),
         containerNow.width(), locks & L, locks & R, x, w);
    axis(form.y(), form.height(), containerForm.y(), containerForm.height(), containerNow.y(),
         containerNow.height(), locks & T, locks & B, y, h);
    return QRect(x, y, w, h);
}

QRect FormLocks::InContent(const QWidget *w) const
{
    if (w == content)
        return QRect(QPoint(0, 0), content->size());
    return QRect(w->mapTo(content, QPoint(0, 0)), w->size());
}

QRect FormLocks::Placed(const QWidget *control) const
{
    if (control == content)
        return QRect(QPoint(0, 0), content->size());
    const auto it = byControl.constFind(control);
    if (it == byControl.constEnd())
        return InContent(control);
    const Entry &e = entries.at(*it);
    // A control without a container stays at its form rectangle.
    if (!e.container)
        return e.form;
    // The container's place is worked out recursively from its own entry, up to the content area,
    // whose place is its current size at (0,0).
    return Follow(e.form, e.containerForm, Placed(e.container), e.locks);
}

void FormLocks::SetRect(QWidget *control, const QRect &rect)
{
    const auto it = byControl.constFind(control);
    if (it == byControl.constEnd()) {
        control->setGeometry(rect);
        return;
    }
    Entry &e = entries[*it];
    e.form = rect;
    // The new distances are measured from where the container is placed now, so later container
    // changes shift the control from this rect.
    e.containerForm = e.container ? Placed(e.container) : QRect();
    place(e);
}

void FormLocks::place(const Entry &e)
{
    // QPointer becomes null once its widget is deleted, so entries for deleted controls or
    // containers are skipped.
    if (!e.control || !e.container)
        return;
    const QRect now = Follow(e.form, e.containerForm, Placed(e.container), e.locks);
    // Controls are measured in the content area; their parent may be a tab page inset
    // within its panel, so translate into the parent's own coordinates.
    QWidget *parent = e.control->parentWidget();
    const QPoint origin = parent == content ? QPoint(0, 0) : parent->mapTo(content, QPoint(0, 0));
    e.control->setGeometry(now.translated(-origin));
}

void FormLocks::placeChildrenOf(QWidget *parent)
{
    const auto it = byParent.constFind(parent);
    if (it == byParent.constEnd())
        return;
    for (int i : *it)
        place(entries.at(i));
}

void FormLocks::placeAll()
{
    for (const Entry &e : entries)
        place(e);
}

bool FormLocks::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show)
        placeChildrenOf(qobject_cast<QWidget *>(watched));
    return false;
}
