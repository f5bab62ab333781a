#pragma once
// The font window: a working copy of the font, style, size, text colour and comms colour
// code, a sample that follows it, and OK to store and apply it in the main window.
#include <QColor>
#include <QWidget>
#include <functional>

class MainWin;
class ListBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The colour swatch: a filled rectangle with a thin black border that reports a press.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget *parent = nullptr);
    QColor FillColor = Qt::white;
    void setFillColor(const QColor &color);
    std::function<void()> MouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

class FontWin : public QWidget {
    Q_OBJECT
public:
    explicit FontWin(MainWin *main);

    // True when each of the first five characters is a digit; later ones are not looked at.
    static bool CheckCommsColors(const QString &text);
    static QString CommsColorsMessage();

    ListBox *NameListBox = nullptr;
    QPushButton *CancelPushButton = nullptr;
    QLabel *StaticText2 = nullptr;
    QPushButton *OKPushButton = nullptr;
    ListBox *StyleListBox = nullptr;
    ListBox *SizeListBox = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText3 = nullptr;
    ColorSwatch *FontColorRectangle = nullptr;
    QLineEdit *NameEditField = nullptr;
    QLineEdit *StyleEditField = nullptr;
    QLineEdit *SizeEditField = nullptr;
    QLabel *StaticText4 = nullptr;
    QPushButton *DefaultPushButton = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *SampleStaticText = nullptr;
    QPushButton *SortFontsPushButton = nullptr;
    QLineEdit *CommTextColorEditField = nullptr;
    QLabel *StaticText5 = nullptr;

    void NameListBox_Open();
    void StyleListBox_Open();
    void SizeListBox_Open();
    void FontColorRectangle_Open();
    void NameEditField_Open();
    void StyleEditField_Open();
    void SizeEditField_Open();
    void CommTextColorEditField_Open();
    void SampleStaticText_Open();
    bool NameListBox_CellClick(int row, int column);
    bool StyleListBox_CellClick(int row, int column);
    bool SizeListBox_CellClick(int row, int column);
    void FontColorRectangle_MouseDown();
    void NameEditField_TextChange();
    void StyleEditField_TextChange();
    void SizeEditField_TextChange();
    void SortFontsPushButton_Action();
    void DefaultPushButton_Action();
    void CancelPushButton_Action();
    void OKPushButton_Action();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void BindEvents();
    void Open();
    void SetSampleColor(const QColor &color);
    MainWin *main;
};
