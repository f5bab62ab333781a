#pragma once
// The macro window: the sixteen F-key macros, one page each.
#include <QPlainTextEdit>
#include <QWidget>

class MainWin;
class QGroupBox;
class QLabel;
class QPushButton;

// A plain-text field that takes no more than a given number of characters, whether
// they are typed, pasted or dropped; text set by the program is not cut.
class LimitedTextEdit : public QPlainTextEdit {
public:
    LimitedTextEdit(int limit, QWidget *parent) : QPlainTextEdit(parent), limit(limit) {}
    // Characters that may still be added in place of the selection.
    int room() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int limit;
};

class MacroWin : public QWidget {
    Q_OBJECT
public:
    explicit MacroWin(MainWin *main);

    void Event_Open();
    void StaticText1_Open();
    void PreviousPushButton_Action();
    void NextPushButton_Action();
    void OKPushButton_Action();
    void CancelPushButton_Action();
    // Stores the text field as the macro of page n (1 to 16); false, with a message, when
    // the text holds a character the connection cannot carry (nothing is stored).
    bool SaveMacro(int n);

    int item = 1;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *MacroStaticText = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    LimitedTextEdit *MacroEditField = nullptr;
    QPushButton *PreviousPushButton = nullptr;
    QPushButton *NextPushButton = nullptr;
    QPushButton *OKPushButton = nullptr;
    QPushButton *CancelPushButton = nullptr;

private:
    void CreateControls();
    void ShowPage();
    // The field shows line breaks as the editor does; a macro keeps them as CR.
    void SetFieldText(const QString &macro);
    MainWin *main;
};
