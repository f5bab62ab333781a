#pragma once
// The voting window: a letter asking the player to vote for the game on the RUV listing,
// and buttons to vote, record a vote made elsewhere, see the rankings or close.
#include <QDialog>

class MainWin;
class QPlainTextEdit;
class QPushButton;

class VotingWin : public QDialog {
    Q_OBJECT
public:
    explicit VotingWin(MainWin *win);

    void VotingEditField_Open();
    void VotePushButton_Action();
    void ClosePushButton_Action();
    void RankingsPushButton_Action();
    void AlreadyVotedPushButton_Action();
    void Event_Close();

    QPlainTextEdit *VotingEditField = nullptr;
    QPushButton *VotePushButton = nullptr;
    QPushButton *AlreadyVotedPushButton = nullptr;
    QPushButton *RankingsPushButton = nullptr;
    QPushButton *ClosePushButton = nullptr;

public Q_SLOTS:
    // Escape closes nothing: the window closes by its buttons, Control+W or its close box.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    // Stamps the vote with the start-up moment.
    void StampVote();
    MainWin *win;
};
