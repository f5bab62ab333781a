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
    // Enter as character 3, the arrows as 28 to 31. The control character that Ctrl and a
    // letter make (Ctrl+C is 3, Ctrl+M is 13, Ctrl+J a line feed) stands for no key of its
    // own and comes as no character, so only Return and keypad Enter end a line and Ctrl+C,
    // Ctrl+X, Ctrl+V and Ctrl+A stay the field's (R34).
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
        default: break;
        }
        const QString text = event->text().left(1);
        if (!text.isEmpty() && (text.front().unicode() < 32 || text.front().unicode() == 127))
            return QString();
        return text;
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
