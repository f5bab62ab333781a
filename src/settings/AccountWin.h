#pragma once
// The new-account window: a new account and its first character, checked before the
// client connects. While the new-account dialogue runs the window stays hidden and the
// dialogue reads its fields.
#include <QDialog>

class MainWin;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// A pair of small arrows, up over down, that never take the keyboard focus.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);
    QToolButton *Up = nullptr;
    QToolButton *Down = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

class AccountWin : public QDialog {
    Q_OBJECT
public:
    explicit AccountWin(MainWin *win);

    void SendPushButton_Action();
    void CancelPushButton_Action();
    void Event_Close();

    void StrengthUpDownArrows_Up();
    void StrengthUpDownArrows_Down();
    void DexterityUpDownArrows_Up();
    void DexterityUpDownArrows_Down();
    void StaminaUpDownArrows_Up();
    void StaminaUpDownArrows_Down();
    void IntelligenceUpDownArrows_Up();
    void IntelligenceUpDownArrows_Down();

    bool CheckHost();
    bool CheckPort();
    bool CheckID();
    bool CheckPassword();
    bool ConfirmPassword();
    bool CheckEMail();
    bool CheckName();
    bool CheckRace();
    bool CheckUnused();
    bool CheckForASCII(const QString &text);

    // The answer to the server's gender question.
    QString Gender() const;

    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *ServerEditField = nullptr;
    QLineEdit *PortEditField = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLineEdit *IDEditField = nullptr;
    QCheckBox *NewAccCheckBox = nullptr;
    QLineEdit *PasswordEditField = nullptr;
    QLineEdit *PWConfirmEditField = nullptr;
    QLineEdit *EmailEditField = nullptr;
    QCheckBox *SavePWCheckBox = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLineEdit *NameEditField = nullptr;
    QLineEdit *RaceEditField = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QLineEdit *StrengthEditField = nullptr;
    UpDownArrows *StrengthUpDownArrows = nullptr;
    QLineEdit *StaminaEditField = nullptr;
    UpDownArrows *StaminaUpDownArrows = nullptr;
    QLineEdit *DexterityEditField = nullptr;
    UpDownArrows *DexterityUpDownArrows = nullptr;
    QLineEdit *IntelligenceEditField = nullptr;
    UpDownArrows *IntelligenceUpDownArrows = nullptr;
    QLineEdit *UnusedEditField = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    QRadioButton *MaleRadioButton = nullptr;
    QRadioButton *FemaleRadioButton = nullptr;
    QRadioButton *NueterRadioButton = nullptr;
    QPushButton *CancelPushButton = nullptr;
    QPushButton *SendPushButton = nullptr;

public Q_SLOTS:
    // Escape presses no button here.
    void reject() override {}

protected:
    // The close box acts as Cancel.
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void MoveStatPoint(QLineEdit *stat, bool up);
    void Tell(const QString &message);
    // Shows the message when the entry fails; true when it passes.
    bool Require(bool passes, const QString &message);
    // The connection carries the field's text as typed (else the message names the field).
    bool Sendable(const QLineEdit *field, const QString &label);
    MainWin *win;
};
