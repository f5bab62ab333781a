#pragma once
// The player actions window: hug, kiss, examine, spynet or tight-beam the player chosen in
// the players or friends list. Each button acts once and closes the window.
#include <QWidget>

class MainWin;
class QPushButton;

class TestWin : public QWidget {
    Q_OBJECT
public:
    explicit TestWin(MainWin *main);

    void HugPushButton_Action();
    void KissPushButton_Action();
    void TightBeamPushButton_Action();
    void ExaminePushButton_Action();
    void SpynetPushButton_Action();
    void InputTextPushButton_Action();
    void CancelPushButton_Action();

    QPushButton *HugPushButton = nullptr;
    QPushButton *KissPushButton = nullptr;
    QPushButton *TightBeamPushButton = nullptr;
    QPushButton *ExaminePushButton = nullptr;
    QPushButton *SpynetPushButton = nullptr;
    QPushButton *InputTextPushButton = nullptr;
    QPushButton *CancelPushButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Event_Open();
    // The selected row's text of the list the window was opened from; "" when none.
    QString ChosenName() const;
    // Sends the prefix and the chosen name, then closes; with no name nothing happens.
    void SendForChosen(const QString &prefix);
    MainWin *main;
};
