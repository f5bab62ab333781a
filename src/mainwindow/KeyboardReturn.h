#pragma once
// Where the keyboard goes when a window of the client closes: back to the window the player
// was typing in before it. A window manager left to itself gives it to whatever window it
// likes best, a notice of the server's among them, whose OK the next Space would press.
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class KeyboardReturn : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application; `main` is the window that ends the run, whose
    // closing hands nothing on.
    explicit KeyboardReturn(QWidget *main);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Activated(QWidget *window);
    void Hidden(QWidget *window);

    QWidget *main;
    // The windows that have had the keyboard, the newest last.
    QList<QPointer<QWidget>> hadKeyboard;
};
