// The logon window: browsing, editing, adding and deleting accounts, Connect and Cancel.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>

#include "mainwindow/FormWidgets.h"
#include "settings/FieldText.h"
#include "settings/LogonWin.h"
#include "support/MainWinFixture.h"

namespace {
// One account as the five parallel Init lists hold it; current and save are the list strings
// "true", "false" or empty, not bools.
struct Entry {
    QString name, id, password, current, save;
};

// Appends each entry at the same index of all five lists, so the lists stay parallel. The tests
// call it after the window opens and before Log On, so the logon window reads these entries when
// it is made.
void SetAccounts(MainWin &w, const QList<Entry> &entries)
{
    Init &a = *w.Initiate;
    for (const Entry &e : entries) {
        a.AccName << e.name;
        a.AccID << e.id;
        a.AccPassword << e.password;
        a.AccCurrent << e.current;
        a.AccSavePW << e.save;
    }
}

// Opens the client with these accounts and chooses Connect > Log On.
LogonWin *LogOnWith(MainWinFixture &f, const QList<Entry> &entries)
{
    MainWin &w = f.open();
    SetAccounts(w, entries);
    w._ConnectLogOn_Action();
    return w.logonWin;
}

// Gives the four things the player sees, in window order: Vex name, account name, password, and
// the save-password tick as "ticked" or "unticked". This lets a whole screen be compared with one
// QStringList.
QStringList Shown(LogonWin *l)
{
    return {l->LogonNameEditField->text(), l->LogonAccNameEditField->text(),
            l->LogonPasswordEditField->text(),
            l->LogonSavePWCheckBox->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked")};
}

// Typing, as the player does: it raises the fields' change handlers.
void Type(QLineEdit *field, const QString &text)
{
    // Selecting first makes the keys replace the text rather than add to it. For example, typing
    // "Anne" over "Ann" leaves "Anne", not "AnnAnne".
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Ann's current flag is "false", so Bob at index 1 is the first current entry and the window opens
// on him. Cy is current as well, which shows that only the first current entry counts.
const QList<Entry> kThree = {
    {"Ann", "a1", "pa", "false", "true"},
    {"Bob", "b2", "", "true", "false"},
    {"Cy", "c3", "pc", "true", "true"},
};

// Returns an empty array when init.xml cannot be opened, so a missing file makes every contains()
// check false.
QByteArray FileBytes(MainWinFixture &f)
{
    QFile file(f.folder.dataPath(QString(), QStringLiteral("init.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

class TestLogonWin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opens_data();
    void opens();
    void nextAndPrevious();
    void deleteCurrent_data();
    void deleteCurrent();
    void connectNeedsAnAccountName();
    void connectStoresMarksWritesAndConnects();
    void uncheckedSavePasswordIsNeverWritten();
    void cancelAndCloseBoxGoOffline_data();
    void cancelAndCloseBoxGoOffline();
    void logOnAgainShowsTheSameWindow();
    void textTheGameCannotReceive_data();
    void textTheGameCannotReceive();
    void strayWindowLeavesTheGame();
};

void TestLogonWin::opens_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("shown");
    // The count column is the list length after opening. An empty list gets one blank entry and a
    // single entry gets a blank second one, while the two- and three-entry rows keep their length.
    QTest::newRow("empty list gets a blank entry") << QList<Entry>{} << 1 << 0
                                                   << QStringList{"", "", "", "unticked"};
    QTest::newRow("one entry gets a blank after it")
        << QList<Entry>{{"Ann", "a1", "pa", "false", "true"}} << 2 << 0 << QStringList{"Ann", "a1", "pa", "ticked"};
    // Ann's current flag is empty and Bob's is "false", so no entry is current and item 0 is
    // shown.
    QTest::newRow("none current shows the first")
        << QList<Entry>{{"Ann", "a1", "pa", "", "true"}, {"Bob", "b2", "", "false", "false"}} << 2 << 0
        << QStringList{"Ann", "a1", "pa", "ticked"};
    // Bob is the first entry marked "true", so the window shows item 1 and ignores Cy's mark.
    QTest::newRow("first of several current") << kThree << 3 << 1 << QStringList{"Bob", "b2", "", "unticked"};
    // The tick follows the entry's own save flag, not whether a password is held.
    QTest::newRow("unsaved password shows unticked")
        << QList<Entry>{{"Ann", "a1", "pa", "true", "false"}, {"Bob", "b2", "", "false", "false"}} << 2 << 0
        << QStringList{"Ann", "a1", "pa", "unticked"};
}

void TestLogonWin::opens()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, count);
    QFETCH(int, item);
    QFETCH(QStringList, shown);
    MainWinFixture f;
    MainWin &w = f.open();
    SetAccounts(w, entries);
    // A row placed in the player list before Log On, so that the count of 0 below shows opening
    // the window empties the list.
    w.PlayerListBox->addTopLevelItem(new ListRow(QStringList{"Zed"}));
    w._ConnectLogOn_Action();
    LogonWin *l = w.logonWin;
    QVERIFY(l && l->isVisible());
    QCOMPARE(l->windowTitle(), QStringLiteral(" Logon to Starmere II"));
    QCOMPARE(w.status, 3);
    QCOMPARE(w.PlayerListBox->topLevelItemCount(), 0);
    QCOMPARE(w.Initiate->AccID.size(), count);
    QCOMPARE(w.Initiate->AccCurrent.size(), count);
    QCOMPARE(l->item, item);
    QCOMPARE(Shown(l), shown);
    // Filling the fields from the chosen entry does not count as an edit.
    QVERIFY(!l->changed);
    // Opening rewrites no existing current flag, even when it picks an entry to show. In the "none
    // current" row, Ann stays "" although she is shown. The loop covers only the given entries,
    // not an appended blank.
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(w.Initiate->AccCurrent.at(i), entries.at(i).current);
}

void TestLogonWin::nextAndPrevious()
{
    MainWinFixture f;
    LogonWin *l = LogOnWith(f, {{"Ann", "a1", "pa", "true", "true"}, {"Bob", "b2", "", "false", "false"}});
    MainWin &w = *f.win;
    const Init &a = *w.Initiate;

    // Next before the last entry stores the edited fields, tick included, into the entry left.
    Type(l->LogonNameEditField, QStringLiteral("Anne"));
    // Ann's save flag is "true", so this click unticks the box, and the store below must record
    // "false".
    l->LogonSavePWCheckBox->click();
    l->LogonNextPushButton->click();
    QCOMPARE(a.AccName.at(0), QStringLiteral("Anne"));
    QCOMPARE(a.AccSavePW.at(0), QStringLiteral("false"));
    // Next moves the current mark: Ann goes from "true" to "false" and Bob becomes "true".
    QCOMPARE(a.AccCurrent, QStringList({"false", "true"}));
    QCOMPARE(Shown(l), QStringList({"Bob", "b2", "", "unticked"}));

    // Next on the last entry appends a blank one, made current; the fields left are not stored.
    Type(l->LogonNameEditField, QStringLiteral("Robert"));
    // Bob is the last entry, so Next appends a blank at index 2. The "Robert" typed over Bob is
    // dropped, and AccName[1] stays "Bob".
    l->LogonNextPushButton->click();
    QCOMPARE(a.AccID.size(), 3);
    QCOMPARE(a.AccName.at(1), QStringLiteral("Bob"));
    QCOMPARE(a.AccCurrent, QStringList({"false", "false", "true"}));
    QCOMPARE(Shown(l), QStringList({"", "", "", "unticked"}));

    // Next on an entry without a stored account ID does nothing, typing or not.
    Type(l->LogonAccNameEditField, QStringLiteral("typed"));
    // The blank entry's stored account ID is "", so Next stays on item 2 and adds nothing, even
    // with "typed" in the field.
    l->LogonNextPushButton->click();
    QCOMPARE(a.AccID.size(), 3);
    QCOMPARE(l->item, 2);

    // Previous stores the typed entry and steps back; on the first entry the stored values
    // replace what was typed.
    l->LogonPreviousPushButton->click();
    QCOMPARE(a.AccID.at(2), QStringLiteral("typed"));
    l->LogonPreviousPushButton->click();
    QCOMPARE(l->item, 0);
    Type(l->LogonAccNameEditField, QStringLiteral("scribble"));
    // On item 0 there is nothing before, so Previous reloads entry 0: "scribble" is discarded and
    // "a1" shows again. The name "Anne" and the untick come from the store made by the first Next.
    l->LogonPreviousPushButton->click();
    QCOMPARE(Shown(l), QStringList({"Anne", "a1", "pa", "unticked"}));
    QCOMPARE(a.AccID.at(0), QStringLiteral("a1"));
    // The current mark follows the shown entry: item 0 is "true" and the others are "false".
    QCOMPARE(a.AccCurrent, QStringList({"true", "false", "false"}));
}

void TestLogonWin::deleteCurrent_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("steps");       // Next presses before the deletion
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("shown");
    // The window opens on Bob, and the declined question removes nothing.
    QTest::newRow("declined") << kThree << 0 << false << QStringList{"a1", "b2", "c3"} << 1
                              << QStringList{"Bob", "b2", "", "unticked"};
    // One Next moves from Bob to Cy (item 2). Deleting Cy leaves a1 and b2, with Bob shown at item
    // 1.
    QTest::newRow("later entry shows the one before") << kThree << 1 << true << QStringList{"a1", "b2"} << 1
                                                      << QStringList{"Bob", "b2", "", "unticked"};
    // Ann is current and shown at 0. Deleting her moves Bob up to index 0.
    QTest::newRow("first entry shows the one that moves up")
        << QList<Entry>{{"Ann", "a1", "pa", "true", "true"}, {"Bob", "b2", "", "", "false"}} << 0 << true
        << QStringList{"b2"} << 0 << QStringList{"Bob", "b2", "", "unticked"};
    // An empty list opens with one blank entry, and deleting it leaves a fresh blank, so the IDs
    // are {""}.
    QTest::newRow("only entry leaves a blank one")
        << QList<Entry>{} << 0 << true << QStringList{""} << 0 << QStringList{"", "", "", "unticked"};
}

void TestLogonWin::deleteCurrent()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, steps);
    QFETCH(bool, answer);
    QFETCH(QStringList, ids);
    QFETCH(int, item);
    QFETCH(QStringList, shown);
    MainWinFixture f;
    LogonWin *l = LogOnWith(f, entries);
    MainWin &w = *f.win;
    for (int i = 0; i < steps; ++i)
        l->LogonNextPushButton->click();
    // The answer must be queued before the click, because FakePrompts answers true when its queue
    // is empty.
    f.fakes.prompts->doDontAnswers.push_back(answer);
    l->LogonDeletePushButton->click();
    // The question is recorded as message|verb, and it is asked once whether it is accepted or
    // declined.
    QCOMPARE(f.fakes.prompts->questions,
             QStringList{"Do you want to delete the currently displayed account?|Delete"});
    QCOMPARE(w.Initiate->AccID, ids);
    // All parallel lists shrink together, not only AccID.
    QCOMPARE(w.Initiate->AccName.size(), ids.size());
    QCOMPARE(w.Initiate->AccSavePW.size(), ids.size());
    QCOMPARE(l->item, item);
    QCOMPARE(Shown(l), shown);
}

void TestLogonWin::connectNeedsAnAccountName()
{
    MainWinFixture f;
    MainWin &w = f.open();
    // No accounts are set, so the window holds a single blank entry. Only the Vex name is typed,
    // and the account name stays empty.
    w._ConnectLogOn_Action();
    LogonWin *l = w.logonWin;
    Type(l->LogonNameEditField, QStringLiteral("Ann"));
    l->LogonConnectPushButton->click();
    QCOMPARE(f.fakes.prompts->messages, QStringList{"Account details are incomplete"});
    QVERIFY(l->isVisible());
    QVERIFY(!w.echo);
    // The typed name was not stored: the refusal comes before anything is kept, written or sent.
    QCOMPARE(w.Initiate->AccName, QStringList{""});
    QVERIFY(!QFile::exists(f.folder.dataPath(QString(), QStringLiteral("init.xml"))));
    QCOMPARE(w.TCPSocket1->state(), QAbstractSocket::UnconnectedState);
}

void TestLogonWin::connectStoresMarksWritesAndConnects()
{
    MainWinFixture f;
    LogonWin *l = LogOnWith(f, kThree);
    MainWin &w = *f.win;
    // The window opens on Bob, so one Next reaches Cy at item 2.
    l->LogonNextPushButton->click();   // to "Cy", now current
    Type(l->LogonPasswordEditField, QStringLiteral("new pass"));
    l->LogonConnectPushButton->click();
    // Connect stores the edited password into the shown entry before writing the file.
    QCOMPARE(w.Initiate->AccPassword.at(2), QStringLiteral("new pass"));
    QCOMPARE(w.Initiate->AccCurrent, QStringList({"false", "false", "true"}));
    QVERIFY(!l->isVisible());
    // The pointer still refers to the same object, so Connect hides the window without deleting
    // it.
    QCOMPARE(w.logonWin.data(), l);    // hidden, not closed
    QVERIFY(w.echo);
    QCOMPARE(w.status, 3);
    // Cy's save flag is "true", so her line in the file carries the password.
    QVERIFY(FileBytes(f).contains("<account id=\"c3\" password=\"new pass\" current=\"true\"/>"));
    QVERIFY(f.server->waitForClient());
}

void TestLogonWin::uncheckedSavePasswordIsNeverWritten()
{
    MainWinFixture f;
    // Ann is current with save "true", so the window opens on her with the box ticked.
    LogonWin *l = LogOnWith(f, {{"Ann", "a1", "saved-secret", "true", "true"}, {"Bob", "b2", "", "false", "false"}});
    MainWin &w = *f.win;
    QVERIFY(l->LogonSavePWCheckBox->isChecked());
    // Unticking alone is a change of the entry.
    l->LogonSavePWCheckBox->click();
    l->LogonConnectPushButton->click();
    QCOMPARE(w.Initiate->AccSavePW.at(0), QStringLiteral("false"));
    // The password stays in memory for this run even though it is left out of the file.
    QCOMPARE(w.Initiate->AccPassword.at(0), QStringLiteral("saved-secret"));   // kept for this run
    QByteArray bytes = FileBytes(f);
    // With save "false", Ann's line has no password attribute at all.
    QVERIFY(bytes.contains("<account id=\"a1\" current=\"true\"/>"));
    QVERIFY(!bytes.contains("saved-secret"));

    // A new password typed with the box unticked stays out of the file as well.
    w._ConnectLogOn_Action();
    // Next goes to Bob, whose save flag is "false", so the box stays unticked for the password
    // typed next.
    l->LogonNextPushButton->click();
    Type(l->LogonPasswordEditField, QStringLiteral("typed-secret"));
    l->LogonConnectPushButton->click();
    bytes = FileBytes(f);
    QVERIFY(bytes.contains("<account id=\"b2\" current=\"true\"/>"));
    // "secret" matches both "saved-secret" and "typed-secret".
    QVERIFY(!bytes.contains("secret"));
}

void TestLogonWin::cancelAndCloseBoxGoOffline_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("cancel") << false;
    QTest::newRow("close box") << true;
}

void TestLogonWin::cancelAndCloseBoxGoOffline()
{
    QFETCH(bool, closeBox);
    MainWinFixture f;
    LogonWin *l = LogOnWith(f, kThree);
    MainWin &w = *f.win;
    // Next moves to Cy and marks her current in memory, which the check below expects to survive
    // the cancel.
    l->LogonNextPushButton->click();
    if (closeBox)
        l->close();
    else
        l->LogonCancelPushButton->click();
    // Both ways of leaving end in the same status.
    QCOMPARE(w.status, 18);
    // The window is deleted later rather than at once, so the test waits for the guarded pointer
    // to clear.
    QTRY_VERIFY(!w.logonWin);
    // What Next stored stays in memory; nothing is written.
    QCOMPARE(w.Initiate->AccCurrent, QStringList({"false", "false", "true"}));
    QVERIFY(!QFile::exists(f.folder.dataPath(QString(), QStringLiteral("init.xml"))));
    // The next Log On makes a new window that reads the lists afresh.
    w._ConnectLogOn_Action();
    // The new window reads the lists afresh and opens on Cy (item 2), the entry Next marked
    // current.
    QCOMPARE(w.logonWin->item, 2);
}

void TestLogonWin::logOnAgainShowsTheSameWindow()
{
    MainWinFixture f;
    LogonWin *l = LogOnWith(f, kThree);
    MainWin &w = *f.win;
    l->LogonNextPushButton->click();
    Type(l->LogonNameEditField, QStringLiteral("unsaved"));
    // Hidden, not closed, so the window and its unsaved edits remain.
    l->hide();
    // Marking Ann current here would move a freshly made window to item 0. The reused window stays
    // on item 2 with its typed text and its changed flag, so it is not reloaded.
    w.Initiate->AccCurrent = QStringList{"true", "false", "false"};
    w._ConnectLogOn_Action();
    QCOMPARE(w.logonWin.data(), l);
    QVERIFY(l->isVisible());
    QCOMPARE(l->item, 2);
    QVERIFY(l->changed);
    QCOMPARE(l->LogonNameEditField->text(), QStringLiteral("unsaved"));
}

void TestLogonWin::textTheGameCannotReceive_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // The text "Zoë" is encoded in Latin-1, so it is accepted, and the file check below looks for
    // its Latin-1 bytes.
    QTest::addColumn<QString>("label");   // empty: the text goes out as typed
    QTest::newRow("Vex name in Cyrillic") << "LogonNameEditField" << QStringLiteral("\u041b\u0435\u043d\u0430")
                                          << "Vex Name";
    QTest::newRow("account name in Chinese") << "LogonAccNameEditField" << QStringLiteral("\u7528\u6237")
                                             << "Account Name";
    QTest::newRow("password in Cyrillic") << "LogonPasswordEditField"
                                          << QStringLiteral("\u041f\u0430\u0440\u043e\u043b\u044c12") << "Password";
    QTest::newRow("password of emoji") << "LogonPasswordEditField"
                                       << QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600") << "Password";
    QTest::newRow("Latin-1 Vex name") << "LogonNameEditField" << QStringLiteral("Zo\u00eb") << "";
}

// Refused before anything is stored, written or sent, by Connect and by Next alike.
void TestLogonWin::textTheGameCannotReceive()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, label);
    MainWinFixture f;
    LogonWin *l = LogOnWith(f, kThree);
    MainWin &w = *f.win;
    // Looks up the field by object name, so the edit fields must carry exactly the names in the
    // field column.
    QLineEdit *edit = l->findChild<QLineEdit *>(field);
    edit->selectAll();
    edit->insert(text);   // typed on a keyboard the test has not got
    // Inserting text also counts as a change, as typing does.
    QVERIFY(l->changed);
    l->LogonConnectPushButton->click();
    if (label.isEmpty()) {
        QVERIFY(f.fakes.prompts->messages.isEmpty());
        QVERIFY(f.server->waitForClient());
        QVERIFY(FileBytes(f).contains(text.toLatin1()));
        return;
    }
    // The refusal text is built from the field's label, so each row expects its own message.
    const QString refusal = FieldText::Unsendable(label);
    QCOMPARE(f.fakes.prompts->messages, QStringList{refusal});
    // Next is refused with the same message and stays on item 1.
    l->LogonNextPushButton->click();
    QCOMPARE(f.fakes.prompts->messages, QStringList({refusal, refusal}));
    QCOMPARE(l->item, 1);
    QVERIFY(l->isVisible());
    // All three entries keep their original values.
    QCOMPARE(w.Initiate->AccName, QStringList({"Ann", "Bob", "Cy"}));
    QCOMPARE(w.Initiate->AccID, QStringList({"a1", "b2", "c3"}));
    QCOMPARE(w.Initiate->AccPassword, QStringList({"pa", "", "pc"}));
    QVERIFY(!QFile::exists(f.folder.dataPath(QString(), QStringLiteral("init.xml"))));
    QCOMPARE(w.TCPSocket1->state(), QAbstractSocket::UnconnectedState);
}

// Log On chosen, then the game reached another way: closing the forgotten window leaves it.
void TestLogonWin::strayWindowLeavesTheGame()
{
    MainWinFixture f;
    // The logon window is opened first and left open while the client connects and enters the
    // game.
    LogOnWith(f, kThree);
    MainWin &w = *f.win;
    QVERIFY(f.connectInGame());
    // Guarded pointer, so the wait below can see the window being deleted.
    QPointer<LogonWin> l = w.logonWin.data();
    l->close();
    QTRY_VERIFY(!l);
    QCOMPARE(w.status, 6);
    f.server->send("<s-no-op/>\r\nStill in the game\r\n");
    // The client's no-op reply and the text reaching the main pane show the session goes on after
    // the window closes.
    QVERIFY(f.server->waitForReceived("<c-no-op/>\r\n"));
    QTRY_VERIFY(f.mainText().contains(QStringLiteral("Still in the game")));
    QCOMPARE(w.TCPSocket1->state(), QAbstractSocket::ConnectedState);
}

// QTEST_MAIN supplies main() to run every slot. The moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(TestLogonWin)
#include "tst_logonwin.moc"
