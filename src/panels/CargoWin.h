#pragma once
// The cargo workboard: fetches the jobs on offer, lists them, and walks the job picked
// through Accept, Collect and Deliver, with a picture of the planet each step concerns.
#include <QWidget>

class Canvas;
class ListBox;
class MainWin;
class QPainter;
class QPushButton;

class CargoWin : public QWidget {
    Q_OBJECT
public:
    explicit CargoWin(MainWin *main);

    void UpdateACLocCanvas(const QString &name);
    // Adds a job as the top row, unless the avatar's rank rules it out.
    void UpdateWorkListBox(const QString &job);
    void ClearWorkListBox();
    void SetCurrentJob();
    void ClearCurrentJob();

    void WorkListBox_Open();
    bool WorkListBox_CellClick(int row, int column, int x, int y);
    bool WorkListBox_CellBackgroundPaint(QPainter &g, int row, int column);
    bool WorkListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y);
    bool WorkListBox_CompareRows(int row1, int row2, int column, int &result);
    void ToBevelButton_Action();
    void UpdatePushButton_Action();
    void WorkPushButton_Action();
    void FromBevelButton_Action();
    void ACLocCanvas_Open();
    void Event_Open();
    void Event_Close();

    ListBox *WorkListBox = nullptr;
    QPushButton *ToBevelButton = nullptr;
    QPushButton *UpdatePushButton = nullptr;
    QPushButton *WorkPushButton = nullptr;
    QPushButton *FromBevelButton = nullptr;
    Canvas *ACLocCanvas = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    // Field n (1 to 8) of the current job; "" when there is none.
    QString CurrentField(int n) const;
    // "Collect from " and "Deliver to " the current job's planets.
    void ShowJobPlanets();
    MainWin *main;
};
