// The menu bar: its items, the enabling and check-mark rules for every state, the binding of
// items to commands, and the commands of the menu bar itself.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "mainwindow/Menus.h"
#include "settings/WindowOptions.h"
#include "support/MainWinFixture.h"

// Each test function, and each data row, gets a new main window through init and cleanup, so flags
// set by one row never reach the next; items are looked up by object name, not by position.
class TestMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void itemsInOrder();
    void connectAndCargoRules_data();
    void connectAndCargoRules();
    void loggingRule_data();
    void loggingRule();
    void checkMarks_data();
    void checkMarks();
    void checkFollowsFlagWhenMenuShows();
    void itemsRunTheirCommands();
    void aboutBox();
    void webAndMailItems_data();
    void webAndMailItems();
    void editClear();
    void colourCommands();
    void cargoCommand();
    void saveScreenBuffer();

private:
    // Owned by the test: made in init and deleted in cleanup.
    MainWinFixture *f = nullptr;
    MainWin &win() { return *f->win; }
    // Returns null for a name with no item, which itemsRunTheirCommands relies on for the debug
    // names.
    QAction *item(const char *name) { return win().MainMenuBar->Item(QLatin1String(name)); }
};

void TestMenus::init()
{
    f = new MainWinFixture;
    f->open();
}

void TestMenus::cleanup()
{
    delete f;
    f = nullptr;
}

void TestMenus::itemsInOrder()
{
    // Menu: caption, then each item as name=caption[@shortcut]; "-" for a separator.
    const QStringList expected = {
        "FileMenu:&File FileStartLogging=Start Logging FileStopLogging=Stop Logging "
        "FileLogAllSessions=Log All Sessions - FileSaveScreenBuffer=Save Screen Buffer - FileQuit=Quit",
        "EditMenu:&Edit EditCut=Cu&t@Ctrl+X EditCopy=&Copy@Ctrl+C EditPaste=&Paste@Ctrl+V - EditClear=Clear",
        "ConnectMenu:&Connect ConnectLogOn=Log On to Vex2 ConnectNewAccountAvatar=New Account/Avatar - "
        "ConnectLogOff=Log Off Vex2",
        "WorkMenu:&Workboards WorkCargo=Cargo",
        "OptionsMenu:&Options OptionsFKeysStartUp=F Keys/Start Up OptionsFriendsSetUp=Friends Set Up - "
        "OptionsBackgroundColour=Background Color OptionsMapColor=Map Color OptionsFonts=Fonts "
        "OptionsSpeech=Speech - OptionsConsoleLights=Console Lights OptionsStatsPanel=Stats Panel "
        "OptionsMovement=Movement Controls OptionsStatusBars=Status Bars OptionsSoundFX=Sound FX - "
        "OptionsDescToMain=Desc to Main OptionsTextAlert=Incoming Text Alert OptionsLargeBuffer=Large Text Buffer "
        "OptionsSuppressBlanks=Suppress Blank Lines OptionsVoting=Voting - OptionsDumpScrollback=Dump to Scrollback",
        "ExtrasMenu:E&xtras ExtrasBuyextras=Buy extras - ExtrasRUVVoting=RUV Voting",
        "HelpMenu:&Help HelpFeedback=Contact Feedback - HelpQuillonManual=Quillon Manual HelpGameManual=Game Manual "
        "HelpMaps=Maps HelpQuickstart=Quickstart - HelpDisplayClientStream=Display Client Stream "
        "HelpDisplayServerStream=Display Server Stream - HelpAbout=About",
    };
    // Builds one line per menu in the same format as the expected list, so a moved, renamed or
    // missing item or shortcut fails with the whole menu line shown side by side.
    QStringList actual;
    for (QAction *menuAction : win().MainMenuBar->actions()) {
        QMenu *menu = menuAction->menu();
        // Every top-level entry of the menu bar must open a menu; a bare action there fails here.
        QVERIFY(menu);
        QString line = menu->objectName() + QLatin1Char(':') + menu->title();
        for (QAction *a : menu->actions()) {
            // Separators must carry the object name "UntitledItem" and show as " -" in the line.
            if (a->isSeparator()) {
                QCOMPARE(a->objectName(), QStringLiteral("UntitledItem"));
                line += QStringLiteral(" -");
                continue;
            }
            line += QLatin1Char(' ') + a->objectName() + QLatin1Char('=') + a->text();
            // PortableText gives the same shortcut text on every platform, so "Ctrl+X" matches
            // everywhere.
            if (!a->shortcut().isEmpty())
                line += QLatin1Char('@') + a->shortcut().toString(QKeySequence::PortableText);
        }
        actual << line;
    }
    QCOMPARE(actual, expected);
}

void TestMenus::connectAndCargoRules_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("cargoactive");
    // Each of these status values is paired with the workboard closed and open, giving 15 × 2 = 30
    // rows.
    const int states[] = {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int s : states)
        for (bool open : {false, true})
            QTest::addRow("status %d%s", s, open ? ", workboard open" : "") << s << open;
}

void TestMenus::connectAndCargoRules()
{
    QFETCH(int, status);
    QFETCH(bool, cargoactive);
    // The state is set directly and Event_EnableMenuItems then recomputes every rule from it.
    win().status = status;
    win().cargoactive = cargoactive;
    win().Event_EnableMenuItems();
    // Only status 6 counts as in game here: Log Off is offered only then, while Log On and New
    // Account are offered only outside it.
    const bool inGame = status == 6;
    QCOMPARE(item("ConnectLogOff")->isEnabled(), inGame);
    QCOMPARE(item("ConnectLogOn")->isEnabled(), !inGame);
    QCOMPARE(item("ConnectNewAccountAvatar")->isEnabled(), !inGame);
    // Cargo needs both conditions: status 6 with the workboard open gives a disabled item, and so
    // does any other status with it closed.
    QCOMPARE(item("WorkCargo")->isEnabled(), inGame && !cargoactive);
    // The items without a rule stay offered in every state.
    for (const char *always : {"FileLogAllSessions", "FileSaveScreenBuffer", "FileQuit", "EditClear",
                               "OptionsFKeysStartUp", "OptionsMapColor", "OptionsSpeech", "ExtrasRUVVoting", "HelpAbout"})
        QVERIFY2(item(always)->isEnabled(), always);
}

void TestMenus::loggingRule_data()
{
    QTest::addColumn<bool>("logAll");
    QTest::addColumn<bool>("userLog");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("stop");
    // While LogAll is on, neither Start nor Stop is offered, whatever UserLog says; otherwise
    // Start needs no open log and Stop needs one.
    QTest::newRow("no log") << false << false << true << false;
    QTest::newRow("log open") << false << true << false << true;
    QTest::newRow("all sessions, log open") << true << true << false << false;
    QTest::newRow("all sessions, no log") << true << false << false << false;
}

void TestMenus::loggingRule()
{
    QFETCH(bool, logAll);
    QFETCH(bool, userLog);
    QFETCH(bool, start);
    QFETCH(bool, stop);
    // From the opposite state first, so that every item has to change to pass.
    win().Alerts().LogAll = false;
    win().UserLog = !userLog;
    win().Event_EnableMenuItems();
    win().Alerts().LogAll = logAll;
    win().UserLog = userLog;
    win().Event_EnableMenuItems();
    QCOMPARE(item("FileStartLogging")->isEnabled(), start);
    QCOMPARE(item("FileStopLogging")->isEnabled(), stop);
    // The Log All Sessions check mark mirrors the LogAll flag just set.
    QCOMPARE(item("FileLogAllSessions")->isChecked(), logAll);
}

void TestMenus::checkMarks_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<int>("flagIndex");
    const char *items[] = {"OptionsConsoleLights", "OptionsStatsPanel", "OptionsDescToMain", "OptionsSoundFX",
                           "OptionsTextAlert", "OptionsLargeBuffer", "OptionsSuppressBlanks",
                           "HelpDisplayClientStream", "HelpDisplayServerStream", "OptionsMovement",
                           "OptionsStatusBars", "OptionsVoting", "FileLogAllSessions"};
    // The row index becomes the index into the flags array in checkMarks, so the items here and
    // the flags there must keep the same order.
    for (int i = 0; i < int(std::size(items)); ++i)
        QTest::newRow(items[i]) << QString::fromLatin1(items[i]) << i;
}

void TestMenus::checkMarks()
{
    QFETCH(QString, itemName);
    QFETCH(int, flagIndex);
    MainWin &w = win();
    WindowOptions &o = w.Options();
    // Two of these flags live on the window itself rather than in the options.
    bool *flags[] = {&o.Twinkles, &o.statspanel, &o.DescMain, &o.SoundFX, &o.TextAlert, &o.LargeBuffer,
                     &o.SuppressBlanks, &w.scrollback_send, &w.scrollback_receive, &o.movesbox,
                     &o.statusboxes, &o.Voting, &o.LogAll};
    // All flags are cleared before one is set, so any mark left over from a flag's default would
    // show as a wrong check.
    for (bool *flag : flags)
        *flag = false;
    *flags[flagIndex] = true;
    w.Event_EnableMenuItems();
    // Exactly the item of the one flag that is on carries a check mark.
    for (QAction *a : w.MainMenuBar->findChildren<QAction *>())
        QCOMPARE(a->isChecked(), a->objectName() == itemName);
    *flags[flagIndex] = false;
    w.Event_EnableMenuItems();
    QVERIFY(!w.MainMenuBar->Item(itemName)->isChecked());
}

void TestMenus::checkFollowsFlagWhenMenuShows()
{
    QMenu *options = win().MainMenuBar->Menu(QStringLiteral("OptionsMenu"));
    // A flag set elsewhere (as the settings reader does) shows when the menu opens.
    win().Alerts().SoundFX = true;
    // Emitting aboutToShow by hand runs whatever is tied to the menu's showing, without opening a
    // popup.
    Q_EMIT options->aboutToShow();
    QVERIFY(item("OptionsSoundFX")->isChecked());
    // The command switches only the flag; the next showing follows it.
    item("OptionsSoundFX")->trigger();
    QVERIFY(!win().Alerts().SoundFX);
    Q_EMIT options->aboutToShow();
    QVERIFY(!item("OptionsSoundFX")->isChecked());
    // The Connect menu's showing also applies the status rule: with status 6 Log On is disabled.
    win().status = 6;
    Q_EMIT win().MainMenuBar->Menu(QStringLiteral("ConnectMenu"))->aboutToShow();
    QVERIFY(!item("ConnectLogOn")->isEnabled());
}

void TestMenus::itemsRunTheirCommands()
{
    MainWin &w = win();
    item("OptionsMovement")->trigger();
    QVERIFY(w.Panels().movesbox);
    item("OptionsSuppressBlanks")->trigger();
    QVERIFY(w.Panes().SuppressBlanks);
    item("HelpDisplayServerStream")->trigger();
    QVERIFY(w.scrollback_receive);
    // Log On moves the window to status 3.
    item("ConnectLogOn")->trigger();
    QCOMPARE(w.status, 3);
    // The debug names have handlers but no item.
    QVERIFY(!item("DebugAddClientStream"));
    // MenuCommand returns false for these names, the same value the option commands return when
    // called directly.
    QCOMPARE(w.MenuCommand(QStringLiteral("DebugAddClientStream")), false);
    QVERIFY(w.scrollback_send);
    QCOMPARE(w.MenuCommand(QStringLiteral("DebugAddServerStream")), false);
    // This name turns scrollback_receive back off after HelpDisplayServerStream turned it on.
    QVERIFY(!w.scrollback_receive);
    // Each dump command adds one to dump, so two calls give 2.
    w.MenuCommand(QStringLiteral("FileDebugDump"));
    w.MenuCommand(QStringLiteral("FileDebugDump"));
    QCOMPARE(w.dump, 2);
}

void TestMenus::aboutBox()
{
    // The text goes to the fixture's prompt recorder rather than a dialog, so the test can read
    // it.
    item("HelpAbout")->trigger();
    QCOMPARE(f->fakes.prompts->messages.size(), 1);
    const QStringList lines = f->fakes.prompts->messages.first().split(QChar(13));
    QCOMPARE(lines.size(), 5);   // four lines, each ended by a carriage return
    QCOMPARE(lines[0], QStringLiteral("   Quillon Client for Starmere II"));
    QCOMPARE(lines[2], QStringLiteral("                 version 1.10"));
    QVERIFY(lines[4].isEmpty());
}

void TestMenus::webAndMailItems_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("extras") << "ExtrasBuyextras" << "https";
    QTest::newRow("client manual") << "HelpQuillonManual" << "https";
    QTest::newRow("game manual") << "HelpGameManual" << "https";
    QTest::newRow("maps") << "HelpMaps" << "https";
    QTest::newRow("quick start") << "HelpQuickstart" << "https";
    QTest::newRow("feedback") << "HelpFeedback" << "mailto";
}

void TestMenus::webAndMailItems()
{
    QFETCH(QString, itemName);
    QFETCH(QString, scheme);
    win().MainMenuBar->Item(itemName)->trigger();
    QCOMPARE(f->fakes.urls->opened.size(), 1);
    const QUrl url = f->fakes.urls->opened.first();
    QVERIFY(url.isValid());
    // Only validity and scheme are checked, not the address itself.
    QCOMPARE(url.scheme(), scheme);
    // Opening a link must not also show a message.
    QVERIFY(f->fakes.prompts->messages.isEmpty());
}

void TestMenus::editClear()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    win().MainEditField->setPlainText(QStringLiteral("kept"));
    clipboard->setText(QStringLiteral("some text"));
    item("EditClear")->trigger();
    // The clipboard still reports text, now empty, so Clear replaces the text rather than dropping
    // the clipboard's data.
    QVERIFY(clipboard->mimeData()->hasText());
    QCOMPARE(clipboard->text(), QString());
    // Clear touches the clipboard only, never the text typed in the edit field.
    QCOMPARE(win().MainEditField->toPlainText(), QStringLiteral("kept"));

    // A picture is not text: it stays.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard->setImage(picture);
    item("EditClear")->trigger();
    QVERIFY(clipboard->mimeData()->hasImage());
    QVERIFY(!clipboard->mimeData()->hasText());
}

void TestMenus::colourCommands()
{
    MainWin &w = win();
    FakePrompts &prompts = *f->fakes.prompts;
    // A known background, so the Set answer has a value to copy.
    w.Look().background = QColor(10, 20, 30);
    // Map colour: "Set" copies the background; "Don't Set" asks the picker, whose cancel keeps it.
    prompts.doDontAnswers = {true};
    item("OptionsMapColor")->trigger();
    QCOMPARE(w.Look().MapColor, QColor(10, 20, 30));
    // The recorder joins the question and its button caption with a bar.
    QCOMPARE(prompts.questions.last(), QStringLiteral("Set map color to match the background color?|Set"));
    prompts.doDontAnswers = {false};
    // A reset answer plays the part of a cancelled colour picker.
    prompts.colorAnswer.reset();
    item("OptionsMapColor")->trigger();
    QCOMPARE(w.Look().MapColor, QColor(10, 20, 30));
    prompts.doDontAnswers = {false};
    prompts.colorAnswer = QColor(1, 2, 3);
    item("OptionsMapColor")->trigger();
    QCOMPARE(w.Look().MapColor, QColor(1, 2, 3));

    // Background: the picked colour, or unchanged when cancelled.
    prompts.colorAnswer.reset();
    item("OptionsBackgroundColour")->trigger();
    QCOMPARE(w.Look().background, QColor(10, 20, 30));
    prompts.colorAnswer = QColor(200, 100, 0);
    item("OptionsBackgroundColour")->trigger();
    QCOMPARE(w.Look().background, QColor(200, 100, 0));
}

void TestMenus::cargoCommand()
{
    MainWin &w = win();
    // With status 6 and the rules applied, the item is enabled; a disabled QAction does nothing
    // when triggered.
    w.status = 6;
    w.Event_EnableMenuItems();
    w.Avatar->Rank = QStringLiteral("Groundhog");
    item("WorkCargo")->trigger();
    QVERIFY(!w.cargoactive);
    // The refusal shows exactly one message and leaves the workboard closed.
    QCOMPARE(f->fakes.prompts->messages, QStringList{QStringLiteral("Groundhogs can't use the cargo workboard")});
    w.Avatar->Rank = QStringLiteral("Commander");
    item("WorkCargo")->trigger();
    QVERIFY(w.cargoactive);
    // Open, the workboard is not offered again.
    w.Event_EnableMenuItems();
    QVERIFY(!item("WorkCargo")->isEnabled());
}

void TestMenus::saveScreenBuffer()
{
    FakePrompts &prompts = *f->fakes.prompts;
    win().ScrollbackEditField->setPlainText(QStringLiteral("line one\nline two"));
    // Cancelled: nothing written, nothing said.
    prompts.saveAnswer.clear();
    item("FileSaveScreenBuffer")->trigger();
    QVERIFY(prompts.messages.isEmpty());

    // The path is inside the fixture's own data folder.
    const QString path = f->folder.dataPath(QStringLiteral("logs"), QStringLiteral("screen.log"));
    prompts.saveAnswer = path;
    item("FileSaveScreenBuffer")->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds exactly the pane text, with no line ending added at the end.
    QCOMPARE(file.readAll(), QByteArray("line one\nline two"));
    QCOMPARE(prompts.messages, QStringList{QStringLiteral("Scrollback text saved to disk")});

    // A file that cannot be written is reported, and not as saved.
    prompts.messages.clear();
    // A folder that does not exist, so opening the file for writing fails.
    prompts.saveAnswer = f->folder.dataPath(QStringLiteral("no such folder"), QStringLiteral("x.log"));
    item("FileSaveScreenBuffer")->trigger();
    QCOMPARE(prompts.messages.size(), 1);
    // Any message but the success message passes; its wording is not fixed.
    QVERIFY(prompts.messages.at(0) != QStringLiteral("Scrollback text saved to disk"));
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
