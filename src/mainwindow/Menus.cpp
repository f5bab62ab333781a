// The menu bar, its binding to the window's commands, the enabling and check-mark rules,
// and the few commands that belong to the menu bar itself.
#include "mainwindow/Menus.h"
#include "mainwindow/WebAddresses.h"
#include "settings/AlertOptions.h"
#include "settings/PaneOptions.h"
#include "settings/PanelOptions.h"

#include "app/App.h"
#include "app/MainWin.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {
// Name of the dynamic property that stores each item's automatic flag. ApplyAutomaticEnabling
// reads it back; actions without it, such as each menu's own action, are left alone.
const char *const AutoEnableProperty = "AutoEnable";
// Every separator row shares this object name, so looking it up by name finds only one of the
// separators.
const char *const Separator = "UntitledItem";

// One menu of the bar. Its name becomes the object name by which item rows and Menu() find it.
struct MenuRow {
    const char *name;
    const char *caption;
};

struct ItemRow {
    // Must match the name of a row in Menus, because AddItem looks the menu up by this name.
    const char *menu;
    const char *name;
    const char *caption;   // "-" makes a separator
    // An empty string sets no shortcut; any other string is parsed as a QKeySequence in text form,
    // such as "Ctrl+X".
    const char *shortcut;
    bool automatic;        // enabled whenever shown, unless a rule disables it
    bool checkable;        // the item carries a check mark that follows a flag
};

// The seven menus, left to right.
const MenuRow Menus[] = {
    {"FileMenu", "&File"},
    {"EditMenu", "&Edit"},
    {"ConnectMenu", "&Connect"},
    {"WorkMenu", "&Workboards"},
    {"OptionsMenu", "&Options"},
    {"ExtrasMenu", "E&xtras"},
    {"HelpMenu", "&Help"},
};

// Every item, menu by menu, top to bottom.
const ItemRow Items[] = {
    {"FileMenu", "FileStartLogging", "Start Logging", "", true, false},
    {"FileMenu", "FileStopLogging", "Stop Logging", "", false, false},
    {"FileMenu", "FileLogAllSessions", "Log All Sessions", "", true, true},
    {"FileMenu", Separator, "-", "", true, false},
    {"FileMenu", "FileSaveScreenBuffer", "Save Screen Buffer", "", true, false},
    {"FileMenu", Separator, "-", "", true, false},
    {"FileMenu", "FileQuit", "Quit", "", true, false},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X", true, false},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C", true, false},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V", true, false},
    {"EditMenu", Separator, "-", "", true, false},
    {"EditMenu", "EditClear", "Clear", "", true, false},
    {"ConnectMenu", "ConnectLogOn", "Log On to Vex2", "", true, false},
    {"ConnectMenu", "ConnectNewAccountAvatar", "New Account/Avatar", "", false, false},
    {"ConnectMenu", Separator, "-", "", true, false},
    {"ConnectMenu", "ConnectLogOff", "Log Off Vex2", "", true, false},
    {"WorkMenu", "WorkCargo", "Cargo", "", true, false},
    {"OptionsMenu", "OptionsFKeysStartUp", "F Keys/Start Up", "", true, false},
    {"OptionsMenu", "OptionsFriendsSetUp", "Friends Set Up", "", true, false},
    {"OptionsMenu", Separator, "-", "", true, false},
    {"OptionsMenu", "OptionsBackgroundColour", "Background Color", "", true, false},
    {"OptionsMenu", "OptionsMapColor", "Map Color", "", true, false},
    {"OptionsMenu", "OptionsFonts", "Fonts", "", true, false},
    {"OptionsMenu", "OptionsSpeech", "Speech", "", true, false},
    {"OptionsMenu", Separator, "-", "", true, false},
    {"OptionsMenu", "OptionsConsoleLights", "Console Lights", "", true, true},
    {"OptionsMenu", "OptionsStatsPanel", "Stats Panel", "", true, true},
    {"OptionsMenu", "OptionsMovement", "Movement Controls", "", true, true},
    {"OptionsMenu", "OptionsStatusBars", "Status Bars", "", true, true},
    {"OptionsMenu", "OptionsSoundFX", "Sound FX", "", true, true},
    {"OptionsMenu", Separator, "-", "", true, false},
    {"OptionsMenu", "OptionsDescToMain", "Desc to Main", "", true, true},
    {"OptionsMenu", "OptionsTextAlert", "Incoming Text Alert", "", true, true},
    {"OptionsMenu", "OptionsLargeBuffer", "Large Text Buffer", "", true, true},
    {"OptionsMenu", "OptionsSuppressBlanks", "Suppress Blank Lines", "", true, true},
    {"OptionsMenu", "OptionsVoting", "Voting", "", true, true},
    {"OptionsMenu", Separator, "-", "", true, false},
    {"OptionsMenu", "OptionsDumpScrollback", "Dump to Scrollback", "", true, false},
    {"ExtrasMenu", "ExtrasBuyextras", "Buy extras", "", true, false},
    {"ExtrasMenu", Separator, "-", "", true, false},
    {"ExtrasMenu", "ExtrasRUVVoting", "RUV Voting", "", true, false},
    {"HelpMenu", "HelpFeedback", "Contact Feedback", "", true, false},
    {"HelpMenu", Separator, "-", "", true, false},
    {"HelpMenu", "HelpQuillonManual", "Quillon Manual", "", true, false},
    {"HelpMenu", "HelpGameManual", "Game Manual", "", true, false},
    {"HelpMenu", "HelpMaps", "Maps", "", true, false},
    {"HelpMenu", "HelpQuickstart", "Quickstart", "", true, false},
    {"HelpMenu", Separator, "-", "", true, false},
    {"HelpMenu", "HelpDisplayClientStream", "Display Client Stream", "", true, true},
    {"HelpMenu", "HelpDisplayServerStream", "Display Server Stream", "", true, true},
    {"HelpMenu", Separator, "-", "", true, false},
    {"HelpMenu", "HelpAbout", "About", "", true, false},
};

// A menu of the bar. Escape closes it and leaves the bar in Qt's keyboard mode, where the
// next letters vanish, Space opens the menu again and Return runs its first item: the bar
// is told, and lets the keyboard go.
class BarMenu : public QMenu {
public:
    // The bar is also the Qt parent, so the menu is deleted with it. It is kept as a pointer so an
    // Escape that closes the menu can be reported back.
    BarMenu(const QString &title, MainMenu *bar) : QMenu(title, bar), bar(bar) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Read before the base class handles the key, because the base handler is what hides the
        // menu.
        const bool escape = event->key() == Qt::Key_Escape;
        QMenu::keyPressEvent(event);
        // The menu is hidden only if Escape closed it. Escape in an open submenu closes just the
        // submenu, so this menu stays visible and the bar is not told.
        if (escape && !isVisible())
            bar->MenuEscaped();
    }

private:
    MainMenu *bar;
};

// Cut, copy and paste act on whichever text field has the keyboard focus.
template <class LineOp, class TextOp>
void OnFocusedText(LineOp lineOp, TextOp textOp)
{
    // With no focused widget, or one that is neither kind of text field, nothing happens.
    QWidget *focus = QApplication::focusWidget();
    // An editable combo box forwards to its line edit. A non-editable one has no line edit, and
    // qobject_cast of a null pointer gives null, so nothing happens.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        lineOp(line);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(focus))
        textOp(text);
}
} // namespace

MainMenu::MainMenu(QWidget *parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MainMenu"));
    // Menus are created before any item, because AddItem finds its menu by name. The row order in
    // Items fixes the item order within each menu.
    for (const MenuRow &menu : Menus)
        AddMenu(menu.name, menu.caption);
    for (const ItemRow &item : Items)
        AddItem(item.menu, item.name, item.caption, item.shortcut, item.automatic, item.checkable);
}

void MainMenu::AddMenu(const char *name, const char *caption)
{
    // BarMenu reports Escape back to this bar, and addMenu puts the menus on the bar in the order
    // of the Menus table.
    QMenu *menu = new BarMenu(QString::fromLatin1(caption), this);
    addMenu(menu);
    menu->setObjectName(QLatin1String(name));
    // The menu and its action share the name, so Menu(name) finds the QMenu and Item(name) finds
    // its action.
    menu->menuAction()->setObjectName(QLatin1String(name));
    // Every menu's aboutToShow feeds the bar's single signal, so the window recomputes all
    // enabling and check marks whichever menu opens.
    connect(menu, &QMenu::aboutToShow, this, &MainMenu::aboutToShowMenu);
}

void MainMenu::AddItem(const char *menuName, const char *name, const char *caption, const char *shortcut,
                       bool automatic, bool checkable)
{
    // Assumes the menu already exists; the constructor guarantees this by adding every menu first.
    QMenu *menu = Menu(QLatin1String(menuName));
    // A caption of "-" gives a separator, which still gets the name, flag and role below like any
    // other item.
    QAction *item = QString::fromLatin1(caption) == QLatin1String("-") ? menu->addSeparator()
                                                                         : menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QLatin1String(name));
    item->setProperty(AutoEnableProperty, automatic);
    item->setCheckable(checkable);
    if (*shortcut)
        item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    // Quit and About take Qt's quit and about roles. Every other item is pinned to NoRole so Qt's
    // caption-based guessing cannot move it elsewhere on platforms with an application menu.
    if (qstrcmp(name, "FileQuit") == 0)
        item->setMenuRole(QAction::QuitRole);
    else if (qstrcmp(name, "HelpAbout") == 0)
        item->setMenuRole(QAction::AboutRole);
    else
        item->setMenuRole(QAction::NoRole);
}

// Called by BarMenu after Escape has already hidden one of the bar's menus.
void MainMenu::MenuEscaped()
{
    // The keyboard goes straight back where it was before the menu opened (Qt keeps that
    // place), as a second Escape would send it; the bar itself is left for Alt to reach.
    if (QApplication::focusWidget() != this || QApplication::activePopupWidget())
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Calls QMenuBar's handler directly with a synthetic Escape, as if the user had pressed it on
    // the bar.
    QMenuBar::keyPressEvent(&escape);
}

QAction *MainMenu::Item(const QString &name) const
{
    // findChild searches recursively, so this finds items inside the menus, each menu's own
    // action, and an arbitrary one of the separators.
    return findChild<QAction *>(name);
}

QMenu *MainMenu::Menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

// Run before each menu is shown so that every rule in Event_EnableMenuItems starts from the
// table's defaults.
void MainMenu::ApplyAutomaticEnabling()
{
    for (QAction *item : findChildren<QAction *>()) {
        const QVariant automatic = item->property(AutoEnableProperty);
        // Only actions created by AddItem carry the property, separators included. For example,
        // FileStopLogging and ConnectNewAccountAvatar start disabled here, because their flag is
        // false.
        if (automatic.isValid())
            item->setEnabled(automatic.toBool());
    }
}

// ---- the window's side: binding, enabling, and the menu bar's own commands

void MainWin::BuildMenuBar()
{
    auto *bar = new MainMenu(this);
    setMenuBar(bar);
    // Stored before AddMenuHandlers, which looks items up through MainMenuBar.
    MainMenuBar = bar;
    connect(bar, &MainMenu::aboutToShowMenu, this, &MainWin::Event_EnableMenuItems);
    AddMenuHandlers();

    // The toolkit's own commands on the focused text field.
    connect(bar->Item(QStringLiteral("EditCut")), &QAction::triggered, this, [] {
        // Cut, copy and paste have no entry in MenuHandlers. They are wired here because they act
        // on whatever field has focus rather than on the window.
        OnFocusedText([](QLineEdit *e) { e->cut(); }, [](QPlainTextEdit *e) { e->cut(); });
    });
    connect(bar->Item(QStringLiteral("EditCopy")), &QAction::triggered, this, [] {
        OnFocusedText([](QLineEdit *e) { e->copy(); }, [](QPlainTextEdit *e) { e->copy(); });
    });
    connect(bar->Item(QStringLiteral("EditPaste")), &QAction::triggered, this, [] {
        OnFocusedText([](QLineEdit *e) { e->paste(); }, [](QPlainTextEdit *e) { e->paste(); });
    });
}

void MainWin::AddMenuHandlers()
{
    // Maps each command name to a member function that returns bool. MenuCommand uses this map, so
    // it can run commands that have no item on the bar.
    MenuHandlers = {
        {QStringLiteral("FileStartLogging"), &MainWin::_FileStartLogging_Action},
        {QStringLiteral("FileStopLogging"), &MainWin::_FileStopLogging_Action},
        {QStringLiteral("FileLogAllSessions"), &MainWin::_FileLogAllSessions_Action},
        {QStringLiteral("FileSaveScreenBuffer"), &MainWin::_FileSaveScreenBuffer_Action},
        {QStringLiteral("FileQuit"), &MainWin::_FileQuit_Action},
        {QStringLiteral("EditClear"), &MainWin::_EditClear_Action},
        {QStringLiteral("ConnectLogOn"), &MainWin::_ConnectLogOn_Action},
        {QStringLiteral("ConnectNewAccountAvatar"), &MainWin::_ConnectNewAccountAvatar_Action},
        {QStringLiteral("ConnectLogOff"), &MainWin::_ConnectLogOff_Action},
        {QStringLiteral("WorkCargo"), &MainWin::_WorkCargo_Action},
        {QStringLiteral("OptionsFKeysStartUp"), &MainWin::_OptionsFKeysStartUp_Action},
        {QStringLiteral("OptionsFriendsSetUp"), &MainWin::_OptionsFriendsSetUp_Action},
        {QStringLiteral("OptionsBackgroundColour"), &MainWin::_OptionsBackgroundColour_Action},
        {QStringLiteral("OptionsMapColor"), &MainWin::_OptionsMapColor_Action},
        {QStringLiteral("OptionsFonts"), &MainWin::_OptionsFonts_Action},
        {QStringLiteral("OptionsSpeech"), &MainWin::_OptionsSpeech_Action},
        {QStringLiteral("OptionsConsoleLights"), &MainWin::_OptionsConsoleLights_Action},
        {QStringLiteral("OptionsStatsPanel"), &MainWin::_OptionsStatsPanel_Action},
        {QStringLiteral("OptionsMovement"), &MainWin::_OptionsMovement_Action},
        {QStringLiteral("OptionsStatusBars"), &MainWin::_OptionsStatusBars_Action},
        {QStringLiteral("OptionsSoundFX"), &MainWin::_OptionsSoundFX_Action},
        {QStringLiteral("OptionsDescToMain"), &MainWin::_OptionsDescToMain_Action},
        {QStringLiteral("OptionsTextAlert"), &MainWin::_OptionsTextAlert_Action},
        {QStringLiteral("OptionsLargeBuffer"), &MainWin::_OptionsLargeBuffer_Action},
        {QStringLiteral("OptionsSuppressBlanks"), &MainWin::_OptionsSuppressBlanks_Action},
        {QStringLiteral("OptionsVoting"), &MainWin::_OptionsVoting_Action},
        {QStringLiteral("OptionsDumpScrollback"), &MainWin::_OptionsDumpScrollback_Action},
        {QStringLiteral("ExtrasBuyextras"), &MainWin::_ExtrasBuyextras_Action},
        {QStringLiteral("ExtrasRUVVoting"), &MainWin::_ExtrasRUVVoting_Action},
        {QStringLiteral("HelpFeedback"), &MainWin::_HelpFeedback_Action},
        {QStringLiteral("HelpQuillonManual"), &MainWin::_HelpQuillonManual_Action},
        {QStringLiteral("HelpGameManual"), &MainWin::_HelpGameManual_Action},
        {QStringLiteral("HelpMaps"), &MainWin::_HelpMaps_Action},
        {QStringLiteral("HelpQuickstart"), &MainWin::_HelpQuickstart_Action},
        {QStringLiteral("HelpDisplayClientStream"), &MainWin::_HelpDisplayClientStream_Action},
        {QStringLiteral("HelpDisplayServerStream"), &MainWin::_HelpDisplayServerStream_Action},
        {QStringLiteral("HelpAbout"), &MainWin::_HelpAbout_Action},
        // Named like menu commands, though no item of this bar carries them.
        {QStringLiteral("DebugAddClientStream"), &MainWin::_DebugAddClientStream_Action},
        {QStringLiteral("DebugAddServerStream"), &MainWin::_DebugAddServerStream_Action},
        {QStringLiteral("FileDebugDump"), &MainWin::_FileDebugDump_Action},
    };
    for (auto it = MenuHandlers.cbegin(); it != MenuHandlers.cend(); ++it) {
        QAction *item = MainMenuBar->Item(it.key());
        // Names with no matching item on the bar, such as the three Debug names below, stay
        // callable only through MenuCommand.
        if (!item)
            continue;
        const auto method = it.value();
        // FileQuit is the only name bound to Quit rather than to its handler in the map.
        if (it.key() == QLatin1String("FileQuit"))
            // The quit command: the application ends once the handler has run.
            connect(item, &QAction::triggered, this, &MainWin::Quit);
        else
            connect(item, &QAction::triggered, this, [this, method] { (this->*method)(); });
    }
}

bool MainWin::MenuCommand(const QString &name)
{
    // An unknown name yields a null member pointer, and the call reports false.
    const auto method = MenuHandlers.value(name);
    return method ? (this->*method)() : false;
}

void MainWin::Event_EnableMenuItems()
{
    // Guards against menus being shown before BuildMenuBar has stored the bar.
    if (!MainMenuBar)
        return;
    MainMenuBar->ApplyAutomaticEnabling();
    // These helpers assume the item exists. Every name used below is a row in the Items table.
    auto item = [this](const char *name) { return MainMenuBar->Item(QLatin1String(name)); };
    auto enable = [&](const char *name, bool on) { item(name)->setEnabled(on); };
    auto check = [&](const char *name, bool on) { item(name)->setChecked(on); };

    // Logging: with every session logged, the single log commands are not offered.
    if (Alerts().LogAll) {
        enable("FileStartLogging", false);
        check("FileLogAllSessions", true);
    } else {
        check("FileLogAllSessions", false);
        enable("FileStartLogging", !UserLog);
        // With LogAll off, exactly one of Start and Stop is enabled, following UserLog. With
        // LogAll on, Stop keeps its disabled default from ApplyAutomaticEnabling.
        enable("FileStopLogging", UserLog);
    }

    check("OptionsConsoleLights", Panels().Twinkles);
    check("OptionsStatsPanel", Panels().statspanel);
    check("OptionsDescToMain", Panes().DescMain);
    check("OptionsSoundFX", Alerts().SoundFX);
    check("OptionsTextAlert", Alerts().TextAlert);
    check("OptionsLargeBuffer", Panes().LargeBuffer);
    check("OptionsSuppressBlanks", Panes().SuppressBlanks);

    // Connecting: in game only Log Off; in every other state only the two ways in.
    const bool inGame = status == Status::InGame;
    enable("ConnectLogOff", inGame);
    // For example, when status is not InGame, Log Off is disabled and Log On is enabled. New
    // Account/Avatar is also enabled here, although its automatic flag would leave it disabled.
    enable("ConnectLogOn", !inGame);
    enable("ConnectNewAccountAvatar", !inGame);

    check("HelpDisplayClientStream", scrollback_send);
    check("HelpDisplayServerStream", scrollback_receive);
    check("OptionsMovement", Panels().movesbox);
    check("OptionsStatusBars", Panels().statusboxes);
    check("OptionsVoting", Alerts().Voting);

    // Cargo is offered only in game and only when cargoactive is false.
    enable("WorkCargo", !cargoactive && inGame);
}

bool MainWin::_HelpAbout_Action()
{
    // The about text's lines are joined with a carriage return, character 13.
    const QChar cr(13);
    const QString text = QStringLiteral("   Quillon Client for Starmere II") + cr
        + QStringLiteral("        a Qt client for the game of space trading") + cr
        + QStringLiteral("                 version ") + AppVersion() + cr
        + QStringLiteral("        QuillonX") + cr;
    // With no prompts service on the platform, nothing is shown. Like the other commands here, it
    // returns false.
    if (platform.prompts)
        platform.prompts->message(text);
    return false;
}

bool MainWin::OpenAddress(const char *address)
{
    // The address is read as Latin-1. With no URL service on the platform, the call does nothing
    // and still returns false.
    if (platform.urls)
        platform.urls->open(QUrl(QString::fromLatin1(address)));
    return false;
}

// Each of these web commands opens a single fixed address and returns OpenAddress's false.
bool MainWin::_ExtrasBuyextras_Action() { return OpenAddress(WebAddress::Extras); }
bool MainWin::_HelpQuillonManual_Action() { return OpenAddress(WebAddress::ClientManual); }
bool MainWin::_HelpGameManual_Action() { return OpenAddress(WebAddress::GameManual); }
bool MainWin::_HelpMaps_Action() { return OpenAddress(WebAddress::Maps); }
bool MainWin::_HelpQuickstart_Action() { return OpenAddress(WebAddress::Quickstart); }
bool MainWin::_HelpFeedback_Action() { return OpenAddress(WebAddress::FeedbackMail); }

// Clear acts on the system clipboard, not on a text field.
bool MainWin::_EditClear_Action()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    // Only text on the clipboard is cleared, by replacing it with an empty string. Other clipboard
    // content, or a missing clipboard, is left untouched.
    if (data && data->hasText())
        clipboard->setText(QString());
    return false;
}
