#pragma once
// The main window: the one object that ties the client together. It owns the shared
// state, every control of its form and one instance of each record. Its methods are
// defined in the folder of the subsystem that owns them.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <memory>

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

class CommandWin;
class MacroWin;
class QLineEdit;
class QPushButton;
class QTcpSocket;
class QPlainTextEdit;
class QTimer;

class MainWin : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWin(Platform platform, QWidget *parent = nullptr);
    ~MainWin() override;

    Platform platform;

    // ---- start-up and quit (app/)
    void Event_Open();
    bool _FileQuit_Action();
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
    void TCPSocket1_Error();
    void ProcessReceiveLines();
    bool FindWithinLine(const QString &line, const QString &pattern) const;
    bool _ConnectLogOff_Action();
    void LogonDialogueStep(int index);
    void ProcessLine(const QString &line);
    void SendLine(const QString &line);
    // Writes text to the socket as it stands, one byte per character.
    void WriteRaw(const QString &text);
    QString ReplacePunctuationCodes(const QString &text) const;
    QString StripAngleBrackets(const QString &text) const;
    // Tests only: the game connection goes to this host and port instead.
    void setServerForTesting(const QString &host, quint16 port);

    QTcpSocket *TCPSocket1 = nullptr;
    LineFramer Framer;
    QStringList Lines;
    bool busy = false;
    int status = 18;
    bool echo = false;
    bool initxml = false;
    bool scrollback_send = false;
    bool scrollback_receive = false;
    int SpeechParam = 0;
    bool more2come = false;
    bool remoteprice = false;
    int FuelWarning = 0, StamWarning = 0;
    QString CurrentLoc, LastLoc;
    int chars = 25000;

    // ---- main window, panes and presentation (mainwindow/)
    void UpdateMainEditField(const QString &text);
    void UpdateStoryEditField(const QString &text);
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
    void ClearTwinkles();
    void EnableMenuItems();
    bool doDontMsgDlg(const QString &message, const QString &verb);
    QImage interference();
    QImage exchangepic();
    QImage winlinks();

    bool statspanel = false, movesbox = false, statusboxes = false, Twinkles = false;
    bool LargeBuffer = false, SuppressBlanks = false, DescMain = false;
    bool clipbuffer = true;
    bool smallwindow = false;
    QString FontName, FontStyle, FontSize;
    QColor FontColor = Qt::black;
    QColor background = Qt::white;
    QString CommsColorString;
    QVector<QColor> CommsColor = QVector<QColor>(6, QColor(0, 0, 0));

    QPlainTextEdit *MainEditField = nullptr;
    QLineEdit *InputEditField = nullptr;
    QPushButton *StatusBevelButton1 = nullptr;
    QPushButton *InfoBevelButton = nullptr;
    QTimer *KeyTimer = nullptr;
    QTimer *TwinkleTimer = nullptr;
    QTimer *CharsTimer = nullptr;
    QTimer *VoteDelay = nullptr;

    // ---- settings and accounts (settings/)

    // ---- keyboard input and macros (input/)
    void KeyTimer_Action();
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
    QStringList Macros = QStringList(16, QString());
    QStringList KeyBuffer;
    QStringList CmdHistory;
    int HistoryIndex = 0;
    QString tempkey1, tempkey2;
    QTimer *NumPadDelay = nullptr;
    QPointer<CommandWin> commandWin;
    QPointer<MacroWin> macroWin;

    // ---- game status panels and trading (panels/)
    void UpdateShipCanvas(const QString &shipClass);
    void EndTightBeamComms();
    QString TBName;
    bool cargoactive = false;
    bool premiumprice = false;

    // ---- automap (automap/)
    void UpdateLocMapCanvas();
    QColor MapColor = Qt::white;

    // ---- alerts, speech, logging, friends and voting (alerts/)
    void LoadSounds();
    void PlaySound(const QString &name);
    bool alert = false;
    bool allowsound = true;
    bool SoundFX = false, TextAlert = false, LogAll = false, Voting = false;
    QString Voted;
    bool UserLog = false;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void BindSocket();
    void DispatchKey(const QString &name);
    void KeypadMove(const QString &word);
    QString serverHost;
    quint16 serverPort = 30003;
    bool socketUp = false;   // the current connection came up (a later error is a loss)
};
