#pragma once
#include <QStringList>

class MainWin;

// The settings file init.xml and the account list.
class Init {
public:
    explicit Init(MainWin *win) : win(win) {}

    void Read();
    void Write();
    void AddNewAccount();

    // The account list: five parallel lists, one entry per account.
    QStringList AccountNames, AccountIDs, AccountPasswords, AccountCurrent, AccountSavePW;

private:
    MainWin *win;
};
