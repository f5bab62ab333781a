// The layout modes (status strip, stats panel, movement controls, short window), the
// window's own events and the three Options commands that switch the modes.
#include "app/MainWin.h"
#include "mainwindow/Form.h"
#include "mainwindow/FormWidgets.h"
#include "settings/PanelOptions.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

void MainWin::ArrangeWindows()
{
    FormLocks &locks = *Locks;

    // 1. The status strip, or the caption plates of the "Loc" page in its stead.
    for (QPushButton *b : {StatusBevelButton1, StatusBevelButton2, StatusBevelButton3, StatusBevelButton4})
        b->setVisible(Panels().statusboxes);
    for (QPushButton *b : {PlayersBevelButton, InfoBevelButton, RoomNameBevelButton})
        b->setVisible(!Panels().statusboxes);
    const QRect strip = locks.Placed(StatusBevelButton1);
    QRect moves = locks.Placed(MovementGroupBox);
    QRect main = locks.Placed(TabPanel2);
    if (Panels().statusboxes) {
        moves.moveTop(strip.top() - moves.height() - 10);
        main.setHeight(qMax(0, strip.top() - main.top() - 10));
    } else {
        moves.moveTop(strip.top() + strip.height() - moves.height());
        main.setHeight(qMax(0, strip.top() + strip.height() - main.top()));
    }
    locks.SetRect(MovementGroupBox, moves);
    locks.SetRect(TabPanel2, main);
    QRect location = locks.Placed(LocationEditField);
    location.setHeight(Panels().statusboxes ? 168 : 148);
    locks.SetRect(LocationEditField, location);

    // 2. The stats panel; hidden, it stops the lights where they are.
    const bool panel = Panels().statspanel && !smallwindow;
    if (panel && Panels().Twinkles) {
        TwinkleTimer->setSingleShot(false);
        if (!TwinkleTimer->isActive())
            TwinkleTimer->start();
    } else {
        TwinkleTimer->stop();
    }
    TabPanel3->setVisible(panel);
    const int left = panel ? 228 : 26;
    const int width = qMax(0, main.left() + main.width() - (panel ? 240 : 38));
    const QRect pane(left, 260, width, qMax(0, main.top() + main.height() - 330));
    locks.SetRect(MainEditField, pane);
    locks.SetRect(InputEditField, QRect(left, pane.top() + pane.height() + 15, width, 40));

    // 3. The movement controls under the players panel.
    MovementGroupBox->setVisible(Panels().movesbox);
    QRect players = locks.Placed(TabPanel4);
    players.setHeight(qMax(0, Panels().movesbox ? main.height() - moves.height() - 10 : main.height()));
    locks.SetRect(TabPanel4, players);

    update();
}

void MainWin::SetMapScrollMaxima()
{
    // A canvas wider or taller than the whole map shows it all: nothing to scroll, and a
    // negative maximum would let the map's origin leave the grid.
    const QRect canvas = Locks->Placed(MainMapCanvas);
    ScrollBar1->setMaximum(qMax(0, 128 - canvas.width() / 16));
    ScrollBar2->setMaximum(qMax(0, 128 - canvas.height() / 16));
}

void MainWin::Event_Resizing()
{
    const int height = ContentSize().height();
    const bool bars = height >= 720;
    for (QWidget *w : std::initializer_list<QWidget *>{StaminaGroupBox, StaminaProgressBar, FuelGroupBox, FuelProgressBar})
        w->setVisible(bars);
    smallwindow = height < 660;
    ArrangeWindows();
}

void MainWin::Event_Resized()
{
    SetMapScrollMaxima();
    Event_Resizing();
    NewMapImage();
    UpdateMapAll(false);
}

void MainWin::NewMapImage()
{
    // Always the canvas's size, made the same way at start-up and after every resize. Only
    // finished tiles are drawn into it, so its 16 bits a pixel (the window's own depth) shift
    // no colour that the map tinting compares.
    const QRect canvas = Locks->Placed(MainMapCanvas);
    MapImage = QImage(qMax(1, canvas.width()), qMax(1, canvas.height()), QImage::Format_RGB16);
    MapImage.fill(Qt::white);
}

void MainWin::Event_Maximize()
{
    smallwindow = false;
    ArrangeWindows();
}

void MainWin::Event_Activate()
{
    KeyTimer->setSingleShot(false);
    if (!KeyTimer->isActive())
        KeyTimer->start();
}

void MainWin::Event_Deactivate()
{
    // The dialog windows take the activation from the main window here; the poll goes on
    // while any window of the client is active, and stops only when none is.
    if (!QApplication::activeWindow())
        KeyTimer->stop();
}

void MainWin::ApplicationStateChanged(Qt::ApplicationState state)
{
    // Activation that moves between another program and a dialog window of the client
    // never reaches the main window's own events.
    if (!opened)
        return;
    if (state == Qt::ApplicationActive)
        Event_Activate();
    else
        KeyTimer->stop();
}

void MainWin::Event_Close() {}

void MainWin::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (!opened)
        return;
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
        Event_EnableMenuItems();
    } else if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        Event_Maximize();
    }
}

void MainWin::TabPanel2_Change()
{
    // A pane that comes into view takes the text it kept back while hidden.
    Batch->settleInView();
    switch (TabPanel2->currentIndex()) {
    case 0:
        InputEditField->setFocus();
        break;
    case 1:
        InfraListBox->setFocus();
        break;
    default:
        break;
    }
}

bool MainWin::_OptionsStatsPanel_Action()
{
    if (!Panels().statspanel && ContentSize().height() <= 780 && platform.prompts)
        platform.prompts->message(
            QStringLiteral("Stats panel switched on. The panel will not show if the main window is too small")
            + QLatin1Char('\n'));
    Panels().statspanel = !Panels().statspanel;
    ArrangeWindows();
    return false;
}

bool MainWin::_OptionsMovement_Action()
{
    Panels().movesbox = !Panels().movesbox;
    ArrangeWindows();
    return false;
}

bool MainWin::_OptionsStatusBars_Action()
{
    Panels().statusboxes = !Panels().statusboxes;
    ArrangeWindows();
    const QString count = QString::number(PlayerListBox->topLevelItemCount()) + QStringLiteral(" Players");
    QPushButton *shown = Panels().statusboxes ? StatusBevelButton3 : PlayersBevelButton;
    QPushButton *hidden = Panels().statusboxes ? PlayersBevelButton : StatusBevelButton3;
    shown->setText(count);
    hidden->setText(QString());
    // "Logging" goes to the button of the pair that has just been shown, like the count.
    if (Log->IsOpen())
        (Panels().statusboxes ? StatusBevelButton2 : InfoBevelButton)->setText(QStringLiteral("Logging"));
    return false;
}
