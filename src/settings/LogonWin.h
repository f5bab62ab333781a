#pragma once
// The logon window: pick, edit, add or delete a saved account and start the logon.
#include <QDialog>

class MainWin;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LogonWin : public QDialog {
    Q_OBJECT
public:
    // Made hidden; Event_Open has run when this returns.
    explicit LogonWin(MainWin *win);

    // The index of the shown entry, and whether the fields may differ from it.
    int item = 0;
    bool changed = false;

    void Event_Open();
    void LogonServerEditField_TextChange();
    void PortNumberEditField_TextChange();
    void LogonNameEditField_TextChange();
    void LogonAccNameEditField_TextChange();
    void LogonPasswordEditField_TextChange();
    void LogonDeletePushButton_Action();
    void LogonPreviousPushButton_Action();
    void LogonNextPushButton_Action();
    void LogonConnectPushButton_Action();
    void LogonCancelPushButton_Action();

    void DisplayAccount();
    void NextAccount();
    void PreviousAccount();
    void SetCurrentAccount();
    void UpdateAccount();
    void AddAccount();
    int FindCurrentAccount() const;

    QGroupBox *GroupBox1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLineEdit *LogonServerEditField = nullptr;
    QLineEdit *PortNumberEditField = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLineEdit *LogonNameEditField = nullptr;
    QLineEdit *LogonAccNameEditField = nullptr;
    QLineEdit *LogonPasswordEditField = nullptr;
    QCheckBox *LogonSavePWCheckBox = nullptr;
    QPushButton *LogonDeletePushButton = nullptr;
    QPushButton *LogonPreviousPushButton = nullptr;
    QPushButton *LogonNextPushButton = nullptr;
    QPushButton *LogonConnectPushButton = nullptr;
    QPushButton *LogonCancelPushButton = nullptr;

public Q_SLOTS:
    // Escape answers nothing here.
    void reject() override {}

protected:
    // The close box acts as Cancel.
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    bool HasEntry(int index) const;
    // Every field's text can go to the game and into the settings file as typed; else the
    // player is told which field holds what cannot.
    bool FieldsSendable() const;
    MainWin *win;
};
