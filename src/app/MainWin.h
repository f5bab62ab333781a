#pragma once
// The main window: the one object that ties the client together. It owns the shared
// state, every control of its form and one instance of each record. Its methods are
// defined in the folder of the subsystem that owns them.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

#include "app/StateCodes.h"
#include "mainwindow/PaneBatch.h"
#include "platform/Platform.h"
#include "protocol/LineFramer.h"
#include "protocol/XML_Parser.h"
#include "settings/Init.h"
#include "panels/Avatar_Stats.h"
#include "panels/Ship_Stats.h"
#include "panels/Player_Stats.h"
#include "panels/Infra_Stats.h"
#include "panels/Exchange_Stats.h"
#include "panels/Cargo_Stats.h"
#include "automap/VexMap.h"
#include "alerts/Friend_Stats.h"
#include "alerts/Speech_Stats.h"
#include "alerts/Logging.h"

class CargoWin;
class CommandWin;
class FontWin;
class TestWin;
class FriendsWin;
class MacroWin;
class SpeechWin;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class LogonWin;
class KeyboardReturn;
class AccountWin;
class VotingWin;
class QLineEdit;
class QPainter;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTcpSocket;
class QPlainTextEdit;
class QTimer;
class Canvas;
class MainMenu;
class ListBox;
class RectangleShape;
struct FormLocks;
struct WindowOptions;
struct PanelOptions;
struct PaneOptions;
struct LookOptions;
struct AlertOptions;
struct MacroOptions;

class MainWin : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWin(Platform platform, QWidget *parent = nullptr);
    ~MainWin() override;

    Platform platform;

    // The options the settings file keeps, whole and by group. They are defined in
    // settings/WindowOptions.h and its groups' headers, which only the sources that read or
    // set them include: a new option rebuilds the sources of its group alone.
    WindowOptions &Options() { return *options; }
    const WindowOptions &Options() const { return *options; }
    PanelOptions &Panels();
    const PanelOptions &Panels() const;
    PaneOptions &Panes();
    const PaneOptions &Panes() const;
    LookOptions &Look();
    const LookOptions &Look() const;
    AlertOptions &Alerts();
    const AlertOptions &Alerts() const;
    MacroOptions &MacroKeys();
    const MacroOptions &MacroKeys() const;

    // ---- start-up and quit (app/)
    void Event_Open();
    bool _FileQuit_Action();
    // Quit's steps (the connection closed, the settings written, the map saved, the log
    // closed) from the first one not yet begun: what a lost display still saves.
    void FinishQuitSaving();
    // File > Quit as the player meets it: its steps, then the end of the run. Asked again
    // while one of its message boxes waits, it answers the box and ends the run.
    void Quit();
    // Quit asked by the system (a signal): it shows no box, and what a box would have said
    // goes to the standard error output.
    void QuitFromOutside();
    void CentreOnScreen();
    // Data path inside the data folder: SupportPath + "QuillonX" + sep + sub + sep + file.
    QString DataPath(const QString &subFolder, const QString &fileName) const;

    // Records, made once at start-up and never replaced.
    std::unique_ptr<Init> Initiate;
    std::unique_ptr<XML_Parser> Parser;
    std::unique_ptr<Avatar_Stats> Avatar;
    std::unique_ptr<Ship_Stats> Ship;
    std::unique_ptr<Player_Stats> Players;
    std::unique_ptr<Friend_Stats> Friends;
    std::unique_ptr<Infra_Stats> Infra;
    std::unique_ptr<Logging> Log;
    std::unique_ptr<VexMap> Map;
    std::unique_ptr<Exchange_Stats> Exchange;
    std::unique_ptr<Cargo_Stats> Cargo;
    std::unique_ptr<Speech_Stats> Speech;
    QDateTime d;
    QString today;
    QString SupportPath;

    // Working pictures.
    QImage Saturn, TBImage, SpynetIMage, ExamineImage, AvatarImage, CommodImage;
    QImage Mapcopy, MapLinks, MapImage, SmallMapImage;

    // ---- connection, receive loop and dialogues (protocol/)
    void Connect();
    void Disconnect();
    void TCPSocket1_Connected();
    void TCPSocket1_DataAvailable();
    // One walk takes at most this much of a flood, then the event loop runs: the player's
    // typing and the panes' painting never wait for a whole flood, and the text of one
    // walk, which the panes may hold on top of their limits, stays small. Each walk puts
    // at most a pane's limit into it, so larger walks cost less under a flood.
    static constexpr qint64 kWalkBytes = 256 * 1024;
    // Frames received bytes into Lines and walks them unless a walk is running.
    void ReceiveBytes(const QByteArray &bytes);
    // Queues the complete lines of bytes the socket holds unsignalled; true when it queued any.
    bool TakePendingBytes();
    void TCPSocket1_Error();
    // The connection-state caption, written to both buttons of its pair.
    void ShowConnectionState(const QString &caption);
    // Ends the premium price and cargo job captures.
    void EndCaptures();
    // "Disconnected", offline, captures ended: how every connection ends.
    void GoOffline();
    void ProcessReceiveLines();
    // What a walk leaves for its end: one drawing, page change and insert for all its lines.
    void EndWalk();
    bool FindWithinLine(const QString &line, const QString &pattern) const;
    bool _ConnectLogOff_Action();
    void LogonDialogueStep(int index);
    // The new-account questions, answered from the new-account window.
    void NewAccountStep();
    // The two lines that switch the connection to tag mode, written directly.
    void SendHandshake();
    void ProcessLine(const QString &line);
    void SendLine(const QString &line);
    void SendHiddenLine(const QString &line);
    bool _HelpDisplayClientStream_Action();
    bool _HelpDisplayServerStream_Action();
    bool _DebugAddClientStream_Action();
    bool _DebugAddServerStream_Action();
    bool _FileDebugDump_Action();
    // Writes text to the socket as it stands, one byte per character.
    void WriteRaw(const QString &text);
    QString ReplacePunctuationCodes(const QString &text) const;
    QString StripAngleBrackets(const QString &text) const;
    // Tests only: the game connection goes to this host and port instead.
    void setServerForTesting(const QString &host, quint16 port);

    // The tag handlers, one per known tag name, each given the whole tag line: `Tag<T>` for a
    // type T named after the tag, declared and defined by the subsystem that handles it
    // (protocol/TagHandlers*.h), so that a new tag leaves this header alone.
    template <class T> void Tag(const QString &line);
    // Speaks through the platform's synthesiser, which queues behind speech in progress.
    void Say(const QString &text);

    QTcpSocket *TCPSocket1 = nullptr;
    LineFramer Framer;
    QStringList Lines;
    bool busy = false;
    int status = Status::Offline;
    bool echo = false;
    bool initxml = false;
    bool scrollback_send = false;
    bool scrollback_receive = false;
    int SpeechParam = SpokenLocation::None;
    int dump = 0;
    // Armed by the logon window's Connect for the one connection it opens, disarmed by
    // Connect and once sent: the account name and password go nowhere else, and once.
    bool sendLogonName = false, sendLogonPassword = false;
    // Armed by the new-account window's send button, likewise, for the new-account answers.
    bool answerNewAccount = false;
    // The logon or new-account window whose dialogue opened the connection; cleared by Connect.
    QPointer<QWidget> dialogueWindow;
    // A logon or new-account window closing: its own unfinished dialogue is abandoned with
    // its connection, and offline the client stays offline (true, `status` 18); a game or
    // another window's dialogue on the connection goes on untouched (false).
    bool EndDialogueOf(const QWidget *window);
    // The sub-step of the statistics questions; 0 outside them.
    int stats = 0;
    // Sends like SendLine, but every copy of the line (echo, streams) shows `shown`.
    void SendMaskedLine(const QString &line, const QString &shown);
    bool more2come = false;
    bool remoteprice = false;
    int FuelWarning = 0, StamWarning = 0;
    QString CurrentLoc, LastLoc;
    int chars = 25000;

    // ---- main window, panes and presentation (mainwindow/)
    // Inserts into a long pane; during a walk the text waits for the walk's end.
    void AppendToPane(QPlainTextEdit *pane, const QString &text, int limit,
                      const std::optional<QColor> &color);
    void FlushPanes();
    // Gives a pane its whole text; during a walk only the last text given is set, at its end.
    void ReplacePaneText(QPlainTextEdit *pane, const QString &text);
    std::unique_ptr<PaneBatch> Batch = std::make_unique<PaneBatch>();
    void UpdateMainEditField(const QString &text);
    void UpdateStoryEditField(const QString &text);
    // The story pane's part of a line, already decoded, and the log's, as received.
    void AppendStory(const QString &decoded, const QString &raw);
    // Puts the focus back in the input line after a line the player reads.
    void FocusInputLine();
    // Where the focus was at a walk's last main-pane line: the walk's end puts it in the
    // input line if nothing has moved it since.
    std::optional<QWidget *> focusAfterWalk;
    void UpdateScrollbackEditField(const QString &text);
    void UpdateSubEditField(const QString &text);
    void UpdateInputEditField(const QString &text);
    void UpdateLocationEditField(const QString &text);
    void ClipEditFields();
    void ArrangeWindows();
    void SetEditFieldFonts();
    void SetListBoxFonts();
    void SetBackColors();
    void SetCommsColors(const QString &digits);
    // The nine text panes, in the order the fonts are applied to them.
    QList<QWidget *> TextPanes() const;
    // The font window while one is open.
    QPointer<FontWin> fontWin;
    void ClearTwinkles();
    // Menu bar: enabling and check marks, recomputed before a menu shows.
    void Event_EnableMenuItems();
    // Runs the command bound to a menu item's name; false, like every command.
    bool MenuCommand(const QString &name);
    MainMenu *MainMenuBar = nullptr;
    // Layout modes and the window's own events.
    void Event_Resized();
    void Event_Resizing();
    void Event_Maximize();
    void Event_Activate();
    void Event_Deactivate();
    // The application as a whole gained or lost the keyboard.
    void ApplicationStateChanged(Qt::ApplicationState state);
    void Event_Close();
    // Both scroll bars of the big map: at most 128 less the whole 16-pixel cells shown.
    void SetMapScrollMaxima();
    // A new blank big-map picture of the canvas's present size.
    void NewMapImage();
    bool doDontMsgDlg(const QString &message, const QString &verb);
    // A message box for the player. Raised while server text is handled, it is shown
    // without waiting: a box that waited would stop the walk and leave keep-alives unanswered.
    void ShowMessage(const QString &text);
    // Picture items: the program's own pictures, each read once from the resources folder.
    QImage interference();
    QImage exchangepic();
    QImage dovecotespic();
    QImage north();
    QImage northeast();
    QImage east();
    QImage southeast();
    QImage south();
    QImage southwest();
    QImage west();
    QImage northwest();
    QImage winlinks();
    // The content area's size (the window less its menu bar), the size the form is drawn for.
    QSize ContentSize() const;
    void SetContentSize(int width, int height);
    // Runs each control's open handler once; part of the window's opening.
    void OpenControls();
    // Commands of the menu bar itself, the layout options, the lights, fonts and colours.
    bool _HelpAbout_Action();
    bool _ExtrasBuyextras_Action();
    bool _HelpQuillonManual_Action();
    bool _HelpGameManual_Action();
    bool _HelpMaps_Action();
    bool _HelpQuickstart_Action();
    bool _HelpFeedback_Action();
    bool _EditClear_Action();
    bool _OptionsStatsPanel_Action();
    bool _OptionsMovement_Action();
    bool _OptionsStatusBars_Action();
    bool _OptionsConsoleLights_Action();
    bool _OptionsBackgroundColour_Action();
    bool _OptionsFonts_Action();
    // Options commands of the panes.
    bool _OptionsSuppressBlanks_Action();
    bool _OptionsDescToMain_Action();
    bool _OptionsLargeBuffer_Action();
    bool _OptionsDumpScrollback_Action();
    // Appends a pane line to the location pane, whose update method replaces its text.
    void AppendLocationText(const QString &text);

    bool clipbuffer = true;
    bool smallwindow = false;
    QVector<QColor> CommsColor = QVector<QColor>(6, QColor(0, 0, 0));
    // The console lights' colours are drawn from this.
    QRandomGenerator Random{QRandomGenerator::global()->generate()};

    // Controls of the form, made once with the window and never added or removed.
    // Upper strip.
    QTabWidget *TabPanel5 = nullptr;
    ListBox *LocationListBox = nullptr;
    QTabWidget *TabPanel1 = nullptr;
    QPushButton *RoomNameBevelButton = nullptr;
    QPushButton *InfoBevelButton = nullptr;
    QPushButton *PlayersBevelButton = nullptr;
    QPlainTextEdit *LocationEditField = nullptr;
    Canvas *ExamineCanvas = nullptr;
    QPlainTextEdit *ExamineEditField = nullptr;
    QPushButton *ExamineBevelButton = nullptr;
    QPushButton *SpynetBevelButton = nullptr;
    Canvas *SpynetCanvas = nullptr;
    QPlainTextEdit *SpynetEditField = nullptr;
    Canvas *CommodCanvas = nullptr;
    ListBox *ExchangeListBox = nullptr;
    QPushButton *BuyPushButton = nullptr;
    QPushButton *SellPushButton = nullptr;
    QPushButton *PricePushButton = nullptr;
    QLabel *CommodityStaticText = nullptr;
    QLabel *SellStaticText = nullptr;
    QLabel *BuyStaticText = nullptr;
    QLabel *StockStaticText = nullptr;
    QPushButton *ExchangeNameBevelButton = nullptr;
    QLabel *BasePriceStaticText = nullptr;
    Canvas *TightBeamCanvas = nullptr;
    QPlainTextEdit *TightBeamEditField = nullptr;
    QPushButton *TightBeamBevelButton = nullptr;
    QPushButton *EndTBPushButton = nullptr;
    ListBox *PriceCheckListBox = nullptr;
    QPushButton *PremPricesPushButton = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QComboBox *PremDisplayPopupMenu = nullptr;
    QComboBox *PremGroupPopupMenu = nullptr;
    QComboBox *PremCommodComboBox = nullptr;
    QTabWidget *TabPanel6 = nullptr;
    Canvas *LocMapCanvas = nullptr;
    QLabel *PlanetStaticText = nullptr;
    // Main tab panel and its pages.
    QTabWidget *TabPanel2 = nullptr;
    QLineEdit *InputEditField = nullptr;
    QPlainTextEdit *MainEditField = nullptr;
    QTabWidget *TabPanel3 = nullptr;
    ListBox *InfraListBox = nullptr;
    Canvas *MainMapCanvas = nullptr;
    QPlainTextEdit *SubEditField = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QScrollBar *ScrollBar2 = nullptr;
    QPlainTextEdit *StoryEditField = nullptr;
    QPlainTextEdit *ScrollbackEditField = nullptr;
    // Stats panel.
    Canvas *PlayerCanvas = nullptr;
    ListBox *AvatarStatsListBox = nullptr;
    QLabel *RankStaticText = nullptr;
    QLabel *NameStaticText = nullptr;
    QGroupBox *StaminaGroupBox = nullptr;
    QProgressBar *StaminaProgressBar = nullptr;
    Canvas *ShipCanvas = nullptr;
    QFrame *Placard1 = nullptr;
    QLabel *ShipTypeStaticText = nullptr;
    QGroupBox *FuelGroupBox = nullptr;
    QProgressBar *FuelProgressBar = nullptr;
    ListBox *ShipStatsListBox = nullptr;
    QVector<RectangleShape *> Twinkle;   // the ten console lights, index 0 to 9
    // Players and friends, movement, status strip.
    QTabWidget *TabPanel4 = nullptr;
    ListBox *PlayerListBox = nullptr;
    ListBox *FriendsListBox = nullptr;
    QGroupBox *MovementGroupBox = nullptr;
    QPushButton *NorthwestBevelButton = nullptr;
    QPushButton *NorthBevelButton = nullptr;
    QPushButton *NortheastBevelButton = nullptr;
    QPushButton *WestBevelButton = nullptr;
    QPushButton *BoardBevelButton = nullptr;
    QPushButton *EastBevelButton = nullptr;
    QPushButton *SouthwestBevelButton = nullptr;
    QPushButton *SouthBevelButton = nullptr;
    QPushButton *SoutheastBevelButton = nullptr;
    QPushButton *CommandBevelButton = nullptr;
    QPushButton *UpBevelButton = nullptr;
    QPushButton *DownBevelButton = nullptr;
    QPushButton *InBevelButton = nullptr;
    QPushButton *OutBevelButton = nullptr;
    QPushButton *StatusBevelButton1 = nullptr;
    QPushButton *StatusBevelButton2 = nullptr;
    QPushButton *StatusBevelButton3 = nullptr;
    QPushButton *StatusBevelButton4 = nullptr;
    // Timers (the socket TCPSocket1 is with the connection).
    QTimer *TwinkleTimer = nullptr;
    QTimer *NumPadDelay = nullptr;
    QTimer *VoteDelay = nullptr;
    QTimer *SoundTimer = nullptr;
    QTimer *CharsTimer = nullptr;
    QTimer *WaitTimer = nullptr;
    QTimer *KeyTimer = nullptr;

    // The content area: every control's place is measured from its top-left corner.
    QWidget *Content = nullptr;
    // Event handlers of the form owned here.
    void CharsTimer_Action();
    void TabPanel2_Change();
    void TwinkleTimer_Action();

    // ---- settings and accounts (settings/)
    bool _ConnectLogOn_Action();
    // The logon window, made hidden on first use; null while none exists.
    LogonWin *LogonWindow();
    QPointer<LogonWin> logonWin;
    bool _ConnectNewAccountAvatar_Action();
    // The new-account window, made on first use; null while none exists.
    AccountWin *AccountWindow();
    QPointer<AccountWin> accountWin;

    // Where the keyboard goes as the client's windows close (made with the window).
    KeyboardReturn *keyboardReturn = nullptr;

    // ---- keyboard input and macros (input/)
    void KeyTimer_Action();
    // Whether a key pressed now is the game's rather than an open menu's or a dialog's text
    // field's; the key layer asks at each press.
    bool IsGameKey(int keyCode) const;
    void NumPadDelay_Action();
    bool InputEditField_KeyDown(const QString &key);
    void UpdateCmdHistory(const QString &command);
    void DisplayCmdHistory(const QString &direction);
    void ClearCmdHistory();
    void DoMacro(int n);
    bool _OptionsFKeysStartUp_Action();
    void CommandBevelButton_Action();
    // The enter-command window, made at its default place when none is open, shown and
    // brought to the front.
    CommandWin *ShowCommandWin();
    QStringList KeyBuffer;
    QStringList CmdHistory;
    int HistoryIndex = 0;
    QString tempkey1, tempkey2;
    QPointer<CommandWin> commandWin;
    QPointer<MacroWin> macroWin;

    // ---- game status panels and trading (panels/)
    void UpdateShipCanvas(const QString &shipClass);
    // The stats panel's lists and bars, rebuilt from the records after each statistic.
    void UpdateAvatarListBox();
    void UpdateShipStats();
    // Both lists are rebuilt from their records: within a walk once, at its end.
    bool avatarListPending = false, shipListPending = false;
    // An amount of money as the panel shows it: "ig", "Kig" or "Mig".
    QString FormatNumber(const QString &amount) const;
    // What every list's cell paint does: the background colour, then the text colour.
    bool ListCellBackgroundPaint(QPainter &g) const;
    bool ListCellTextPaint(QPainter &g) const;
    // The players and friends lists' way into the player actions window.
    bool ControlKeyDown() const;
    void OpenPlayerActions(ListBox *list, bool fromPlayers);
    void EndTightBeamComms();
    bool LocationListBox_CellBackgroundPaint(QPainter &g, int row, int column);
    bool LocationListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y);
    void LocationListBox_DoubleClick();
    void CommodCanvas_Paint(QPainter &g);
    void ExchangeListBox_Open();
    bool ExchangeListBox_CellBackgroundPaint(QPainter &g, int row, int column);
    bool ExchangeListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y);
    bool ExchangeListBox_CellClick(int row, int column, int x, int y);
    void BuyPushButton_Action();
    void SellPushButton_Action();
    void PricePushButton_Action();
    void ExamineCanvas_Paint(QPainter &g);
    void ExamineCanvas_Open();
    void SpynetCanvas_Paint(QPainter &g);
    void TightBeamCanvas_Paint(QPainter &g);
    void EndTBPushButton_Action();
    void PriceCheckListBox_Open();
    bool PriceCheckListBox_CompareRows(int row1, int row2, int column, int &result);
    void PremPricesPushButton_Action();
    void PremGroupPopupMenu_Change();
    void PremCommodComboBox_Open();
    bool PlayerListBox_CellBackgroundPaint(QPainter &g, int row, int column);
    bool PlayerListBox_CellClick(int row, int column, int x, int y);
    bool PlayerListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y);
    void PlayerListBox_DoubleClick();
    bool FriendsListBox_CellBackgroundPaint(QPainter &g, int row, int column);
    bool FriendsListBox_CellClick(int row, int column, int x, int y);
    bool FriendsListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y);
    void FriendsListBox_DoubleClick();
    bool InfraListBox_CellBackgroundPaint(QPainter &g, int row, int column);
    bool InfraListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y);
    void PlayerCanvas_Paint(QPainter &g);
    bool AvatarStatsListBox_CellBackgroundPaint(QPainter &g, int row, int column);
    bool AvatarStatsListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y);
    bool StaminaProgressBar_MouseDown(int x, int y);
    bool FuelProgressBar_MouseDown(int x, int y);
    bool ShipStatsListBox_CellBackgroundPaint(QPainter &g, int row, int column);
    bool ShipStatsListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y);
    void UpdateTightBeamEditField(const QString &text);
    void AddContentsToListBox(const QString &name);
    void RemoveContentsFromListBox(const QString &name);
    void UpdateInfra();
    void UpdateInfraHeadings();
    void UpdateInfraFactories(const FactoryRowChange &change);
    void UpdatePriceCheckListBox(const QString &report, int kind);
    void UpdatePlayerCanvas(const QString &name);
    void UpdateExamineCanvas(const QString &name);
    void UpdateSpynetCanvas(const QString &name);
    void UpdateCommodCanvas(const QString &name);
    void UpdateTightBeamCanvas(const QString &name);
    // The picture of that name in the pictures folder, or the placeholder when there is none
    // or the name could not be a file there.
    QImage NamedPicture(const QString &name, const QImage &placeholder) const;
    // Pictures looked up during the running walk (a null one for none): a flood names the
    // same few again and again. Emptied at the walk's end, so a file added shows next time.
    mutable QHash<QString, QImage> walkPictures;
    void UpdatePlayerListBox(const QString &name, bool add);
    void UpdateFriendsListBox(const QString &name, bool add);
    bool _WorkCargo_Action();
    QString TBName;
    bool cargoactive = false;
    // The cargo workboard while it is open.
    QPointer<CargoWin> cargoWin;
    bool premiumprice = false;
    // The player actions window for the player of the chosen row (the title names the player);
    // made when none is open, else retitled and brought to the front.
    TestWin *ShowTestWin(const QString &title);
    QPointer<TestWin> testWin;
    // The player actions window acts on the players list's row when set, else the friends list's.
    bool selPlayer = false;

    // ---- automap (automap/)
    void UpdateLocMapCanvas();
    void LocMapCanvas_Paint(QPainter &g);
    void LocMapCanvas_Close();
    void LocMapCanvas_MouseMove(int x, int y);
    void LocMapCanvas_MouseExit();
    void MainMapCanvas_Paint(QPainter &g);
    void MainMapCanvas_Close();
    void MainMapCanvas_MouseMove(int x, int y);
    void MainMapCanvas_MouseExit();
    void ScrollBar1_Open();
    void ScrollBar1_ValueChanged();
    void ScrollBar2_Open();
    void ScrollBar2_ValueChanged();
    void NorthwestBevelButton_Action();
    void NorthBevelButton_Action();
    void NortheastBevelButton_Action();
    void WestBevelButton_Action();
    void BoardBevelButton_Action();
    void EastBevelButton_Action();
    void SouthwestBevelButton_Action();
    void SouthBevelButton_Action();
    void SoutheastBevelButton_Action();
    void UpBevelButton_Action();
    void DownBevelButton_Action();
    void InBevelButton_Action();
    void OutBevelButton_Action();
    void UpdateMapAll(bool keepOrigin);
    void SetMapColor();
    // Whether the views centre on CurrentLoc when they are redrawn.
    bool FollowsCurrentLoc() const;
    void UpdateMapLocation(const QString &number);
    void UpdateSmallMap();
    // Shows a location's name, decoded, on the hovered-location caption.
    void UpdateRoomName(const QString &name);
    bool _OptionsMapColor_Action();
    // The grid column and row at the top-left of each view, and the view the mouse was last over.
    int OriginX = 0, OriginY = 0, SmallOriginX = 0, SmallOriginY = 0;
    int mouseover = 0;
    // Within a walk the views are drawn once, at its end (or at a paint that comes first).
    void DrawPendingMaps();
    bool mapDrawPending = false, smallMapDrawPending = false;

    // ---- alerts, speech, logging, friends and voting (alerts/)
    void LoadSounds();
    void PlaySound(const QString &name);
    void VoteDelay_Action();
    void SoundTimer_Action();
    void AllowAlert();
    void AddFriendToListBox(const QString &name);
    void PlayFriendsAlert(const QString &name, const QString &rank);
    void DisplayFriendInMain(const QString &name, const QString &rank);
    // Empties the friends-in-game list and lists each saved friend now in the game.
    void ResetFriendsListBox();
    QPointer<FriendsWin> friendsWin;
    bool _FileStartLogging_Action();
    bool _FileStopLogging_Action();
    bool _FileLogAllSessions_Action();
    bool _FileSaveScreenBuffer_Action();
    bool _OptionsSoundFX_Action();
    bool _OptionsTextAlert_Action();
    bool _OptionsVoting_Action();
    bool _OptionsFriendsSetUp_Action();
    bool _OptionsSpeech_Action();
    bool _ExtrasRUVVoting_Action();
    bool alert = false;
    bool allowsound = true;
    bool SoundsLoaded = false;   // LoadSounds has run
    bool UserLog = false;
    // The start-up moment as the log's date lines show it.
    QString getDate() const;
    // The voting window, made when none is open, shown and brought to the front; with the
    // keyboard when the player `asked` for it, without when the reminder opens it.
    VotingWin *ShowVotingWin(bool asked = true);
    QPointer<VotingWin> votingWin;
    QPointer<SpeechWin> speechWin;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<WindowOptions> options;

    // ---- start-up and quit (app/)
    bool opened = false;   // start-up has run: the window's events may act
    bool quitting = false;
    int quitStepsBegun = 0;   // of FinishQuitSaving's steps
    // Centred before the window manager had framed the window: centred again, frame and all,
    // once the frame is known.
    bool centreWhenFramed = false;

    // ---- connection and tag dispatch (protocol/)
    void BindSocket();
    QString serverHost;
    quint16 serverPort = 30003;
    bool socketUp = false;   // the current connection came up (a later error is a loss)
    // Tag dispatch helpers.
    void RoutePlainLine(const QString &line);
    void AppendDescription(const QString &text);
    void ShowCommodity(const QString &name, const QString &stock, const QString &price);
    // What the tag handlers write into controls (protocol/TagControls.cpp).
    enum class ReportKind { Examine, Spynet };
    // The report's caption frames the player named ("Examine ", then rank and name).
    void StartReport(ReportKind kind, const QString &player);
    void AppendReport(ReportKind kind, const QString &text);
    void BeginReport(ReportKind kind, const QString &line);
    void ReportLine(ReportKind kind, const QString &line);
    void ShowInfoPage(int page);
    // The info page that the walk's last report asks for, shown at its end; -1 for none.
    int pendingInfoPage = -1;
    void ShowAvatarName(const QString &text);
    // "-", the rank, "-"; "-", the class, " Class-".
    void ShowAvatarRank(const QString &rank);
    void ShowShipType(const QString &shipClass);
    // The main tab panel's "Main" page, and the stats panel's page: 0 "Score", 1 "Spaceship".
    void ShowStatsPage(int page);
    void ShowPlayersCount();
    // " ", the exchange's name, " Trading Exchange".
    void ShowExchangeName(const QString &name);
    void ShowBasePrice(const QString &text);
    void ClearLocationList();
    void RepaintLocMap();

    // ---- main window, form and menus (mainwindow/)
    void BuildMenuBar();
    void AddMenuHandlers();
    bool OpenAddress(const char *address);
    QHash<QString, bool (MainWin::*)()> MenuHandlers;
    void BuildForm();
    void BindFormEvents();
    std::unique_ptr<FormLocks> Locks;   // keeps the controls' locked edges on resize
    // The content size the layout was last applied for; a resize to the same size is no resize.
    QSize LaidOutSize;

    // ---- keyboard input (input/)
    void DispatchKey(const QString &name);
    void KeypadMove(const QString &word);

    // ---- game status panels (panels/)
    // The exchange page drawn from the exchange record.
    void ShowExchangeCleared();
    void ShowExchangeRows(bool newRow);
};
