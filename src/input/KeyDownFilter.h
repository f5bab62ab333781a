#pragma once
// Hands the key presses of one control to its KeyDown handler, as the typed character;
// a handler that returns true keeps the key out of the control.
#include <QKeyEvent>
#include <QObject>
#include <functional>

class KeyDownFilter : public QObject {
public:
    using Handler = std::function<bool(const QString &key)>;
    KeyDownFilter(QObject *control, Handler handler)
        : QObject(control), handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

    // Keys come as one character, whatever the platform sends: Return as CR, keypad
    // Enter as character 3, the arrows as 28 to 31.
    static QString KeyText(const QKeyEvent *event)
    {
        switch (event->key()) {
        case Qt::Key_Left: return QString(QChar(28));
        case Qt::Key_Right: return QString(QChar(29));
        case Qt::Key_Up: return QString(QChar(30));
        case Qt::Key_Down: return QString(QChar(31));
        case Qt::Key_Return: return QString(QChar(13));
        case Qt::Key_Enter: return QString(QChar(3));
        case Qt::Key_Backspace: return QString(QChar(8));
        case Qt::Key_Tab: return QString(QChar(9));
        case Qt::Key_Escape: return QString(QChar(27));
        case Qt::Key_Delete: return QString(QChar(127));
        default: return event->text().left(1);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && handler(KeyText(static_cast<QKeyEvent *>(event))))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    Handler handler;
};
