#pragma once
// The speech window: which alerts are spoken, and the pronunciation dictionary. All of its
// state lies in its controls until OK hands it to the speech record.
#include <QWidget>

class MainWin;
class ListBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SpeechWin : public QWidget {
    Q_OBJECT
public:
    explicit SpeechWin(MainWin *main);

    void Event_Open();
    // Adds a row, or replaces the selected one, then sorts the list; no row stays selected.
    void UpdatePronounceListBox(const QString &word, const QString &phonetic);
    void DisplayPronounciation();
    void SavePronounciation();
    void OKPushButton_Action();
    void CancelPushButton_Action();
    void AddPushButton_Action();
    void DeletePushButton_Action();
    void SpeakItPushButton_Action();
    bool PronounceListBox_CellClick(int row, int column, int x, int y);

    QPushButton *OKPushButton = nullptr;
    QPushButton *CancelPushButton = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *WelcomeSpeechCheckBox = nullptr;
    QCheckBox *LocationsSpeechCheckBox = nullptr;
    QCheckBox *FriendsSpeechCheckBox = nullptr;
    QCheckBox *WarningSpeechCheckBox = nullptr;
    QCheckBox *ObjectsSpeechCheckBox = nullptr;
    QCheckBox *PlayersSpeechCheckBox = nullptr;
    QCheckBox *SpeechEnabledCheckBox = nullptr;
    QGroupBox *VocabularyGroupBox = nullptr;
    ListBox *PronounceListBox = nullptr;
    QLineEdit *OriginalEditField = nullptr;
    QPushButton *AddPushButton = nullptr;
    QPushButton *DeletePushButton = nullptr;
    QLineEdit *PhoneticEditField = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QPushButton *SpeakItPushButton = nullptr;

private:
    void CreateControls();
    MainWin *main;
};
