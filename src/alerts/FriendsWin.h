#pragma once
// The friends window: the friends' names, the ranks to watch and the friends sound.
#include <QWidget>

class MainWin;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class ListBox;

class FriendsWin : public QWidget {
    Q_OBJECT
public:
    explicit FriendsWin(MainWin *main);

    bool FriendsListBox_CellClick(int row, int column, int x, int y);
    void AddFriendPushButton_Action();
    void DeleteFriendPushButton_Action();
    void FriendsCancelPushButton_Action();
    void FriendsOKPushButton_Action();
    void Event_Open();
    QString GetFriendsRankSaveString() const;
    QString GetFriendsListString() const;
    void UpdateFriendsList(const QString &name);
    void UpdateFriendsRanks(const QString &mask);
    void SaveFriends();
    void UpdateFriendsWin();

    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    // The sixteen rank boxes, lowest rank first: box k stands for the bit 2 to the power k.
    QList<QCheckBox *> RankCheckBoxes;
    ListBox *FriendsListBox = nullptr;
    QLineEdit *FriendsEditField = nullptr;
    QPushButton *AddFriendPushButton = nullptr;
    QPushButton *DeleteFriendPushButton = nullptr;
    QCheckBox *AlertCheckBox = nullptr;
    QPushButton *FriendsOKPushButton = nullptr;
    QPushButton *FriendsCancelPushButton = nullptr;

private:
    void CreateControls();
    MainWin *main;
};
