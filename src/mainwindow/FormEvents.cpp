// Every event a control of the form passes to the window, bound to the method named
// after the control and the event.
#include "app/MainWin.h"
#include "keyboard/KeyDownFilter.h"
#include "mainwindow/FormWidgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>


// Runs once, after every control named in the tables exists; no entry is checked for null. The
// button and timer connects carry no Qt::UniqueConnection, so a second call would run each of
// those handlers twice per click or tick.
void MainWin::BindFormEvents()
{
    // Each button's clicked signal goes straight to a member taking no arguments, so the signal's
    // checked flag is dropped.
    const std::pair<QPushButton *, void (MainWin::*)()> actions[] = {
        {BuyPushButton, &MainWin::BuyPushButton_Action},
        {SellPushButton, &MainWin::SellPushButton_Action},
        {PricePushButton, &MainWin::PricePushButton_Action},
        {EndTBPushButton, &MainWin::EndTBPushButton_Action},
        {PremPricesPushButton, &MainWin::PremPricesPushButton_Action},
        {NorthwestBevelButton, &MainWin::NorthwestBevelButton_Action},
        {NorthBevelButton, &MainWin::NorthBevelButton_Action},
        {NortheastBevelButton, &MainWin::NortheastBevelButton_Action},
        {WestBevelButton, &MainWin::WestBevelButton_Action},
        {BoardBevelButton, &MainWin::BoardBevelButton_Action},
        {EastBevelButton, &MainWin::EastBevelButton_Action},
        {SouthwestBevelButton, &MainWin::SouthwestBevelButton_Action},
        {SouthBevelButton, &MainWin::SouthBevelButton_Action},
        {SoutheastBevelButton, &MainWin::SoutheastBevelButton_Action},
        {CommandBevelButton, &MainWin::CommandBevelButton_Action},
        {UpBevelButton, &MainWin::UpBevelButton_Action},
        {DownBevelButton, &MainWin::DownBevelButton_Action},
        {InBevelButton, &MainWin::InBevelButton_Action},
        {OutBevelButton, &MainWin::OutBevelButton_Action},
    };
    for (const auto &[button, method] : actions)
        connect(button, &QPushButton::clicked, this, method);

    // Each timer's timeout calls its member; this method only connects the timers and does not
    // start them.
    const std::pair<QTimer *, void (MainWin::*)()> timers[] = {
        {TwinkleTimer, &MainWin::TwinkleTimer_Action},
        {NumPadDelay, &MainWin::NumPadDelay_Action},
        {VoteDelay, &MainWin::VoteDelay_Action},
        {SoundTimer, &MainWin::SoundTimer_Action},
        {CharsTimer, &MainWin::CharsTimer_Action},
        {KeyTimer, &MainWin::KeyTimer_Action},
    };
    for (const auto &[timer, method] : timers)
        connect(timer, &QTimer::timeout, this, method);

    using Paint = void (MainWin::*)(QPainter &);
    // Canvases take plain std::function-style callbacks rather than signals. The member pointer is
    // copied into the lambda (method = method) because a structured binding cannot be captured by
    // a lambda before C++20.
    const std::pair<Canvas *, Paint> paints[] = {
        {CommodCanvas, &MainWin::CommodCanvas_Paint},
        {ExamineCanvas, &MainWin::ExamineCanvas_Paint},
        {SpynetCanvas, &MainWin::SpynetCanvas_Paint},
        {TightBeamCanvas, &MainWin::TightBeamCanvas_Paint},
        {LocMapCanvas, &MainWin::LocMapCanvas_Paint},
        {MainMapCanvas, &MainWin::MainMapCanvas_Paint},
        {PlayerCanvas, &MainWin::PlayerCanvas_Paint},
    };
    for (const auto &[canvas, method] : paints)
        canvas->Paint = [this, method = method](QPainter &g) { (this->*method)(g); };
    // Only the two map canvases follow the pointer; Canvas turns on mouse tracking, so MouseMove
    // fires with no button held.
    LocMapCanvas->MouseMove = [this](int x, int y) { LocMapCanvas_MouseMove(x, y); };
    LocMapCanvas->MouseExit = [this] { LocMapCanvas_MouseExit(); };
    MainMapCanvas->MouseMove = [this](int x, int y) { MainMapCanvas_MouseMove(x, y); };
    MainMapCanvas->MouseExit = [this] { MainMapCanvas_MouseExit(); };

    using Background = bool (MainWin::*)(QPainter &, int, int);
    using Text = bool (MainWin::*)(QPainter &, int, int, int, int);
    // Each list gets both cell painters. ListBoxDelegate::paint ignores what the background
    // painter returns, while a text painter that returns true stops the default text from being
    // drawn.
    const std::tuple<ListBox *, Background, Text> cells[] = {
        {LocationListBox, &MainWin::LocationListBox_CellBackgroundPaint, &MainWin::LocationListBox_CellTextPaint},
        {ExchangeListBox, &MainWin::ExchangeListBox_CellBackgroundPaint, &MainWin::ExchangeListBox_CellTextPaint},
        {PlayerListBox, &MainWin::PlayerListBox_CellBackgroundPaint, &MainWin::PlayerListBox_CellTextPaint},
        {FriendsListBox, &MainWin::FriendsListBox_CellBackgroundPaint, &MainWin::FriendsListBox_CellTextPaint},
        {InfraListBox, &MainWin::InfraListBox_CellBackgroundPaint, &MainWin::InfraListBox_CellTextPaint},
        {AvatarStatsListBox, &MainWin::AvatarStatsListBox_CellBackgroundPaint, &MainWin::AvatarStatsListBox_CellTextPaint},
        {ShipStatsListBox, &MainWin::ShipStatsListBox_CellBackgroundPaint, &MainWin::ShipStatsListBox_CellTextPaint},
    };
    for (const auto &[list, background, text] : cells) {
        list->CellBackgroundPaint = [this, m = background](QPainter &g, int row, int column) {
            return (this->*m)(g, row, column);
        };
        list->CellTextPaint = [this, m = text](QPainter &g, int row, int column, int x, int y) {
            return (this->*m)(g, row, column, x, y);
        };
    }
    // A cell click handler that returns true consumes the press, so the view neither selects the
    // row nor moves the current row (see ListBox::mousePressEvent).
    ExchangeListBox->CellClick = [this](int row, int column, int x, int y) {
        return ExchangeListBox_CellClick(row, column, x, y);
    };
    PlayerListBox->CellClick = [this](int row, int column, int x, int y) {
        return PlayerListBox_CellClick(row, column, x, y);
    };
    FriendsListBox->CellClick = [this](int row, int column, int x, int y) {
        return FriendsListBox_CellClick(row, column, x, y);
    };
    // When this handler returns false, SortRows falls back to its own text comparison; when it
    // returns true, it must have set result (negative, zero or positive).
    PriceCheckListBox->CompareRows = [this](int row1, int row2, int column, int &result) {
        return PriceCheckListBox_CompareRows(row1, row2, column, result);
    };
    // ListBox emits itemDoubleClicked only when the click lands on an existing row; these handlers
    // are given neither the row nor the column.
    connect(LocationListBox, &ListBox::itemDoubleClicked, this, [this] { LocationListBox_DoubleClick(); });
    connect(PlayerListBox, &ListBox::itemDoubleClicked, this, [this] { PlayerListBox_DoubleClick(); });
    connect(FriendsListBox, &ListBox::itemDoubleClicked, this, [this] { FriendsListBox_DoubleClick(); });

    // Each handler takes no arguments, so the new index or value carried by the signal is dropped.
    connect(PremGroupPopupMenu, &QComboBox::currentIndexChanged, this, [this] { PremGroupPopupMenu_Change(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1_ValueChanged(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2_ValueChanged(); });
    connect(TabPanel2, &QTabWidget::currentChanged, this, [this] { TabPanel2_Change(); });

    // The input field's keys reach InputEditField_KeyDown as text, and the bool it returns goes
    // back to KeyDownFilter.
    new KeyDownFilter(InputEditField, [this](const QString &key) { return InputEditField_KeyDown(key); });
    // This window filters the two progress bars, so their mouse presses arrive in eventFilter
    // below.
    StaminaProgressBar->installEventFilter(this);
    FuelProgressBar->installEventFilter(this);
}

bool MainWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Content && event->type() == QEvent::Resize) {
        // Showing the window also reports its size; only a new size is a resize.
        if (opened && ContentSize() != LaidOutSize) {
            // LaidOutSize is updated before Event_Resized runs, so a resize to the same size
            // raised from inside the handler does not call it again.
            LaidOutSize = ContentSize();
            Event_Resized();
        }
        // Returning false lets Content still handle its own resize.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress
        && (watched == StaminaProgressBar || watched == FuelProgressBar)) {
        // The position is in the progress bar's own coordinates, because the event was sent to the
        // watched bar.
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The handler's result decides whether the press is swallowed; false lets the progress bar
        // handle it as usual.
        return watched == StaminaProgressBar ? StaminaProgressBar_MouseDown(pos.x(), pos.y())
                                             : FuelProgressBar_MouseDown(pos.x(), pos.y());
    }
    // Every other event and widget goes to QMainWindow's filter.
    return QMainWindow::eventFilter(watched, event);
}

// Calls each control's _Open handler once in this fixed order; no signal triggers this, so the
// caller chooses when it runs.
void MainWin::OpenControls()
{
    ExamineCanvas_Open();
    ExchangeListBox_Open();
    PriceCheckListBox_Open();
    PremCommodComboBox_Open();
    ScrollBar1_Open();
    ScrollBar2_Open();
}
