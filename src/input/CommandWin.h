#pragma once
// The enter-command window: one command typed and sent, then the window closes.
#include <QWidget>

class MainWin;
class QPlainTextEdit;

class CommandWin : public QWidget {
    Q_OBJECT
public:
    explicit CommandWin(MainWin *main);
    void Layout();
    void CreateControls();
    bool CommandEditField_KeyDown(const QString &key);

    QPlainTextEdit *CommandEditField = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Event_Close();
    MainWin *main;
};
