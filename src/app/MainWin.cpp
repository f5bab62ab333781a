#include "app/MainWin.h"
#include "alerts/VoteStamp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTcpSocket>
#include <QTimer>

#include "app/App.h"
#include "app/ServerHost.h"
#include "mainwindow/Form.h"
#include "keyboard/KeyboardReturn.h"
#include "mainwindow/PaneBatch.h"
#include "settings/AccountWin.h"
#include "settings/WindowOptions.h"

namespace {

// The records' ways to the window: each gets what it needs, and nothing of the window else.

DataFolder DataFolderOf(const MainWin &w)
{
    return DataFolder{[&w] { return w.SupportPath; }};
}

// The settings file and the dictionary, read at start-up and written by menus and Quit,
// tell the player in a modal box: no walk over server text is ever waiting on them.
void TellModally(const MainWin &w, const QString &text)
{
    if (w.platform.prompts)
        w.platform.prompts->message(text);
}

Logging::Host LogHost(MainWin &w)
{
    return Logging::Host{
        DataFolderOf(w),
        [&w] { return w.today; },
        [&w] { return w.d; },
        [&w](const QString &text) { w.ShowMessage(text); },
        [&w](const QString &text) { w.UpdateMainEditField(text); },
        [&w](bool open) {
            w.UserLog = open;
            const QString caption = open ? QStringLiteral("Logging") : QString();
            w.StatusBevelButton2->setText(caption);
            w.InfoBevelButton->setText(caption);
        },
        [&w] { w.Alerts().LogAll = false; },
    };
}

Speech_Stats::Host SpeechHost(MainWin &w)
{
    return Speech_Stats::Host{
        DataFolderOf(w),
        [&w](const QString &text) { TellModally(w, text); },
    };
}

VexMap::Host MapHost(MainWin &w)
{
    return VexMap::Host{
        DataFolderOf(w),
        [&w] { return VexMap::Planet{w.Infra->PlanetName, w.Infra->SystemName, w.Infra->Owner}; },
        [&w] { return w.CurrentLoc; },
        [&w] {
            w.LastLoc.clear();
            w.CurrentLoc.clear();
        },
        [&w]() -> std::optional<QPoint> {
            if (w.mouseover == 1)
                return QPoint(w.OriginX, w.OriginY);
            if (w.mouseover == 2)
                return QPoint(w.SmallOriginX, w.SmallOriginY);
            return std::nullopt;
        },
        [&w](const QString &text) { w.ShowMessage(text); },
    };
}

// The settings file's way to the window.
class SettingsWindow : public InitWindow {
public:
    explicit SettingsWindow(MainWin &w) : w(w) {}
    WindowOptions &Options() override { return w.Options(); }
    Speech_Stats &Speech() override { return *w.Speech; }
    Friend_Stats &Friends() override { return *w.Friends; }
    DataFolder Folder() const override { return DataFolderOf(w); }
    void Tell(const QString &text) override { TellModally(w, text); }
    QSize ContentSize() const override { return w.ContentSize(); }
    void SetContentSize(int width, int height) override { w.SetContentSize(width, height); }
    int InputHeight() const override { return w.InputEditField->height(); }
    void SetBackColors() override { w.SetBackColors(); }
    void SetMapColor() override { w.SetMapColor(); }
    void SetCommsColors(const QString &digits) override { w.SetCommsColors(digits); }
    void ArrangeWindows() override { w.ArrangeWindows(); }
    void SetEditFieldFonts() override { w.SetEditFieldFonts(); }
    void SetListBoxFonts() override { w.SetListBoxFonts(); }
    std::optional<Account> NewAccount() const override
    {
        const AccountWin *a = w.accountWin.data();
        if (!a)
            return std::nullopt;
        return Account{a->IDEditField->text(), a->NameEditField->text(), a->PasswordEditField->text(),
                       a->SavePWCheckBox->isChecked()};
    }

private:
    MainWin &w;
};

}

MainWin::MainWin(Platform platformServices, QWidget *parent)
    : QMainWindow(parent), platform(std::move(platformServices)),
      options(std::make_unique<WindowOptions>()), serverHost(ServerHost())
{
    BuildMenuBar();
    BuildForm();
    BindSocket();
    // The layout follows the content area's size.
    Content->installEventFilter(this);
    // Every pane keeps showing its end through a new layout or font; the location pane is
    // read from the location's name down.
    PaneBatch::ReadFromStart(LocationEditField);
    for (QWidget *pane : TextPanes())
        if (auto *text = qobject_cast<QPlainTextEdit *>(pane))
            PaneBatch::KeepShowingEnd(text);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &MainWin::ApplicationStateChanged);
    if (platform.keys)
        platform.keys->setGameKeyTest([this](int keyCode) { return IsGameKey(keyCode); });
    keyboardReturn = new KeyboardReturn(this);
}

PanelOptions &MainWin::Panels()
{
    return *options;
}

const PanelOptions &MainWin::Panels() const
{
    return *options;
}

PaneOptions &MainWin::Panes()
{
    return *options;
}

const PaneOptions &MainWin::Panes() const
{
    return *options;
}

LookOptions &MainWin::Look()
{
    return *options;
}

const LookOptions &MainWin::Look() const
{
    return *options;
}

AlertOptions &MainWin::Alerts()
{
    return *options;
}

const AlertOptions &MainWin::Alerts() const
{
    return *options;
}

MacroOptions &MainWin::MacroKeys()
{
    return *options;
}

const MacroOptions &MainWin::MacroKeys() const
{
    return *options;
}

MainWin::~MainWin()
{
    if (platform.keys)
        platform.keys->setGameKeyTest({});
    LocMapCanvas_Close();
    MainMapCanvas_Close();
}

QSize MainWin::ContentSize() const
{
    if (!Content)
        return size();
    if (isVisible())
        return Content->size();
    // Not shown yet, the content area has not been laid out: it will be the window less
    // its menu bar.
    return QSize(width(), height() - menuBar()->sizeHint().height()).expandedTo(Content->minimumSize());
}

void MainWin::SetContentSize(int width, int height)
{
    // The menu bar sits inside the window here, above the content area.
    const int menu = menuBar()->isVisible() || !isVisible() ? menuBar()->sizeHint().height() : 0;
    resize(width, height + menu);
    // A window not shown yet lays out its content only when shown; the layout modes read
    // the content's size before that.
    if (!isVisible())
        Content->resize(width, height);
}

QString MainWin::DataPath(const QString &subFolder, const QString &fileName) const
{
    return DataFolder::PathIn(SupportPath, subFolder, fileName);
}

void MainWin::Event_Open()
{
    // The controls' own opening comes before the window's.
    OpenControls();

    // 1. The records, once, in this order; then the start-up moment.
    Initiate = std::make_unique<Init>(std::make_unique<SettingsWindow>(*this));
    Parser = std::make_unique<XML_Parser>();
    Avatar = std::make_unique<Avatar_Stats>();
    Ship = std::make_unique<Ship_Stats>();
    Players = std::make_unique<Player_Stats>();
    Players->Constructor();
    Friends = std::make_unique<Friend_Stats>();
    Infra = std::make_unique<Infra_Stats>();
    Log = std::make_unique<Logging>(LogHost(*this));
    Map = std::make_unique<VexMap>(MapHost(*this));
    Exchange = std::make_unique<Exchange_Stats>();
    Cargo = std::make_unique<Cargo_Stats>();
    Speech = std::make_unique<Speech_Stats>(SpeechHost(*this));
    Speech->Pronounciation.clear();
    d = platform.clock ? platform.clock->now() : QDateTime::currentDateTime();

    // 2.-4.
    KeyTimer->setSingleShot(false);
    KeyTimer->start();
    setWindowTitle(QStringLiteral("QuillonX - Version ") + AppVersion());
    Map->MakeMapDictionaries();

    // 5. Working pictures, kept at 8 bits a channel: a 16-bit picture would shift the tile
    //    colours that the map tinting matches exactly. The big map's picture is the canvas's.
    auto blank = [](int w, int h, QImage::Format f) {
        QImage img(qMax(w, 1), qMax(h, 1), f);
        img.fill(Qt::white);
        return img;
    };
    Saturn = blank(176, 176, QImage::Format_RGB32);
    TBImage = blank(80, 96, QImage::Format_RGB32);
    SpynetIMage = blank(80, 96, QImage::Format_RGB32);
    ExamineImage = blank(80, 96, QImage::Format_RGB32);
    AvatarImage = blank(80, 96, QImage::Format_RGB32);
    CommodImage = blank(100, 60, QImage::Format_RGB32);
    CommodImage = exchangepic();
    Mapcopy = blank(128, 16, QImage::Format_RGB32);
    MapLinks = blank(128, 16, QImage::Format_RGB32);
    {
        const QImage links = winlinks();
        if (!links.isNull()) {
            QPainter p(&Mapcopy);
            p.drawImage(0, 0, links);
        }
    }
    NewMapImage();
    SmallMapImage = blank(176, 176, QImage::Format_RGB32);
    // Tinted with the start colour at once, so a first start without a settings file shows
    // the explored cells; the settings file's colour, if any, tints it again (R35).
    SetMapColor();

    // 6.
    SupportPath = platform.supportPath;

    // 7.-8.
    UserLog = false;
    alert = false;
    scrollback_send = false;
    scrollback_receive = false;
    clipbuffer = true;
    status = Status::Offline;
    Event_EnableMenuItems();

    // 9.-13.
    Initiate->Read();
    LoadSounds();
    Speech->SetPreferences();
    Speech->ReadDictionary();
    chars = Panes().LargeBuffer ? 50000 : 25000;
    // The log file is named by this date, written the same whatever the locale.
    today = d.date().toString(QStringLiteral("yyyy-MM-dd"));

    // 14.
    if (Alerts().LogAll) {
        Log->StartAutoLogging();
        if (Alerts().LogAll)
            UserLog = true;
    }

    // 15.
    if (Look().FontName.isEmpty()) {
        Look().FontName = QStringLiteral("System");
        Look().FontStyle = QStringLiteral("Normal");
        Look().FontSize = QStringLiteral("0");
        Look().FontColor = QColor(0, 0, 0);
        SetEditFieldFonts();
        SetListBoxFonts();
    }

    // 16.-19.
    ShowConnectionState(QStringLiteral("Offline"));
    AvatarImage = interference();
    ExamineImage = interference();
    SpynetIMage = interference();
    TBImage = interference();
    UpdateShipCanvas(QStringLiteral("space"));
    EndTightBeamComms();
    UpdateLocMapCanvas();
    Exchange->SetBasePrices();
    Exchange->SetCommodities();

    // 20.-23.
    // The layout reads the content area's size, which a window not shown yet has not laid
    // out (the settings may have resized the window).
    if (!isVisible())
        Content->resize(ContentSize());
    if (ContentSize().height() < 780)
        smallwindow = true;
    opened = true;
    LaidOutSize = ContentSize();
    ArrangeWindows();
    // The layout has just given the canvas its size; the picture made before it had the
    // form's, which would leave a band of the canvas without cells or cut the last row.
    SetMapScrollMaxima();
    NewMapImage();
    if (PremCommodComboBox->isEditable())
        PremCommodComboBox->setEditText(QStringLiteral("Cereals"));
    else
        PremCommodComboBox->setCurrentText(QStringLiteral("Cereals"));
    InputEditField->setFocus();
    // The window opens centred on the main screen, at the size the settings gave it.
    CentreOnScreen();

    // 24. A vote is due when the last one is more than 12 hours old.
    if (Alerts().Voting && VoteStamp::Due(Alerts().Voted, d)) {
        VoteDelay->setSingleShot(true);
        VoteDelay->start();
    }
}

bool MainWin::_FileQuit_Action()
{
    quitStepsBegun = 0;
    FinishQuitSaving();
    return false;
}

void MainWin::FinishQuitSaving()
{
    // A step can wait on its message box (the settings not saved); what ends the run
    // meanwhile goes on from the step after it, and never runs that step again.
    while (quitStepsBegun < 4) {
        switch (quitStepsBegun++) {
        case 0:
            if (status != Status::Offline)
                Disconnect();
            break;
        case 1:
            Initiate->Write();
            break;
        case 2:
            Map->SaveMap();
            break;
        default:
            if (Alerts().LogAll)
                Log->StopAutoLogging();
            break;
        }
    }
}

void MainWin::QuitFromOutside()
{
    // A desktop logging out sends one signal and then kills: nobody may be there to answer a
    // box, so Quit shows none, and one signal ends the run.
    if (platform.prompts)
        platform.prompts->stopWaiting();
    Quit();
}

void MainWin::Quit()
{
    if (quitting) {
        // Asked again while Quit waits on one of its message boxes: only the system can ask
        // then (a signal; the box blocks the menu and the window's close), and nobody is
        // there to press OK. The box is answered as OK would be, the saving goes on without
        // showing more, and the run ends.
        if (platform.prompts)
            platform.prompts->stopWaiting();
        return;
    }
    quitting = true;
    _FileQuit_Action();
    // Qt's own quit asks every window to close first, and this one refuses: the run ends
    // here instead, whatever windows are open.
    QCoreApplication::exit(0);
}

void MainWin::closeEvent(QCloseEvent *event)
{
    // The main window has no close box. A close from the window system all the same (a
    // session ending, a window manager that ignores the hint) quits, so nothing is lost.
    event->ignore();
    Event_Close();
    Quit();
}

void MainWin::CentreOnScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect frame = frameGeometry();
    centreWhenFramed = frame == geometry();
    frame.moveCenter(room.center());
    // A window larger than the screen keeps its title bar on it.
    move(qMax(frame.left(), room.left()), qMax(frame.top(), room.top()));
}

void MainWin::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The window manager frames a window only once it is on view, and moves it as it does.
    if (centreWhenFramed && isVisible() && frameGeometry() != geometry())
        CentreOnScreen();
}
