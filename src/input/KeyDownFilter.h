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

    // Return and keypad Enter come as CR and as character 3 whatever the platform sends.
    static QString KeyText(const QKeyEvent *event)
    {
        if (event->key() == Qt::Key_Return)
            return QStringLiteral("\r");
        if (event->key() == Qt::Key_Enter)
            return QString(QChar(3));
        return event->text();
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
