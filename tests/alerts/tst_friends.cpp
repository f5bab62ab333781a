// Friends: the friends record, the friends window (names, rank boxes, audible alert, OK,
// Cancel and the close box) and the arrival alerts of friends and watched ranks.
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "alerts/FriendsWin.h"
#include "mainwindow/FormWidgets.h"
#include "mainwindow/Menus.h"
#include "support/MainWinFixture.h"

namespace {

// Column 0 of each top-level row, joined by commas, so a row that holds a comma reads like two
// rows; an empty list gives an empty string.
QString Rows(const ListBox *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0);
    return rows.join(QLatin1Char(','));
}

// Options > "Friends Set Up", as the player chooses it.
FriendsWin *OpenFriendsWin(MainWin &w)
{
    // Goes through the menu item, so the test takes the player's path; returns whatever window
    // MainWin then keeps.
    w.MainMenuBar->Item(QStringLiteral("OptionsFriendsSetUp"))->trigger();
    return w.friendsWin;
}

// The labels of the ticked rank boxes in box order, joined by commas; empty when none is ticked.
QString Ticked(const FriendsWin *win)
{
    QStringList ranks;
    for (const QCheckBox *box : win->RankCheckBoxes)
        if (box->isChecked())
            ranks << box->text();
    return ranks.join(QLatin1Char(','));
}

// Clears the field, types the name key by key and clicks Add, as the player would.
void AddName(FriendsWin *win, const QString &name)
{
    win->FriendsEditField->clear();
    QTest::keyClicks(win->FriendsEditField, name);
    QTest::mouseClick(win->AddFriendPushButton, Qt::LeftButton);
}

// A name typed through the input method, as letters the test's keyboard has not got arrive.
void AddComposedName(FriendsWin *win, const QString &name)
{
    win->FriendsEditField->clear();
    QInputMethodEvent typed;
    typed.setCommitString(name);
    QApplication::sendEvent(win->FriendsEditField, &typed);
    QTest::mouseClick(win->AddFriendPushButton, Qt::LeftButton);
}

// Empty when init.xml is missing or cannot be opened, so a contains() check then fails instead of
// reading nothing.
QByteArray SettingsBytes(const MainWinFixture &f)
{
    QFile file(f.folder.dataPath(QString(), QStringLiteral("init.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

class TestFriends : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void friendsRecord();
    void rankFilter_data();
    void rankFilter();
    void masks_data();
    void masks();
    void names();
    void cancelKeepsEditsCloseBoxDropsThem();
    void namesRoundTripThroughTheSettingsFile();
    void namesTheSettingsFileCannotHoldAreRefused();
    void failedWriteKeepsTheOldFile();
    void okRebuildsFriendsInGame();
    void arrivals_data();
    void arrivals();
    void firstInfrastructureUpdateArmsTheSound();
};

// Friend_Stats keeps friends as one comma-joined string. AddFriend appends whatever it is given, a
// repeat or an empty name included, so an empty name leaves "Bob,Al,Bob," with a trailing comma.
void TestFriends::friendsRecord()
{
    Friend_Stats s;
    QCOMPARE(s.FriendsList + s.AudioAlert + s.FriendsRanks, QString());
    const std::pair<const char *, const char *> adds[] = {{"Bob", "Bob"}, {"Al", "Bob,Al"}, {"Bob", "Bob,Al,Bob"}, {"", "Bob,Al,Bob,"}};
    for (const auto &[name, list] : adds) {
        s.AddFriend(QLatin1String(name));
        QCOMPARE(s.FriendsList, QLatin1String(list));
    }
    // DeleteFriend removes whole names whatever their case: "bob" removes "Bob", "Bobby" is left
    // standing, and an empty list stays empty.
    const std::tuple<const char *, const char *, const char *> deletes[] = {
        {"Bob,Al", "Bob", "Al"}, {"Al,Bob,Cy", "Bob", "Al,Cy"}, {"Al,Bob", "bob", "Al"}, {"Bob", "Bob", ""},
        {"Al,Bobby,Bob", "Bob", "Al,Bobby"}, {"Bobby,Bob", "Bob", "Bobby"}, {"", "Bob", ""},
    };
    for (const auto &[before, name, after] : deletes) {
        s.FriendsList = QLatin1String(before);
        s.DeleteFriend(QLatin1String(name));
        QCOMPARE(s.FriendsList, QLatin1String(after));
    }
    // IsFriend matches a whole name regardless of case; a prefix such as "Ze" and an empty name
    // match nothing.
    s.FriendsList = QStringLiteral("Amy,Zed");
    QVERIFY(s.IsFriend(QStringLiteral("zed")));
    QVERIFY(!s.IsFriend(QStringLiteral("Ze")));
    QVERIFY(!s.IsFriend(QString()));
}

// FriendsRanks is a decimal bit mask in which rank n is bit n-1. Mask 4 is bit 2, so rank 3 passes
// and ranks 2 and 4 fail. Mask 65535 sets bits 0 to 15, passing ranks 1 to 16 but not 0 or 17. A
// rank must be plain digits, so "01", " 1" and "+1" fail, and a mask that is no number passes
// nothing.
void TestFriends::rankFilter_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("passing");
    QTest::addColumn<QStringList>("failing");
    QTest::newRow("Groundhog") << "1" << QStringList{"1"} << QStringList{"0", "2", "01", " 1", "+1", ""};
    QTest::newRow("Captain") << "4" << QStringList{"3"} << QStringList{"2", "4"};
    QTest::newRow("none") << "0" << QStringList{} << QStringList{"1", "16"};
    QTest::newRow("all") << "65535" << QStringList{"1", "8", "16"} << QStringList{"17", "0"};
    QTest::newRow("not a number") << "abc" << QStringList{} << QStringList{"1"};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{"1"};
}

void TestFriends::rankFilter()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, passing);
    QFETCH(QStringList, failing);
    Friend_Stats s;
    s.FriendsRanks = mask;
    for (const QString &rank : passing)
        QVERIFY2(s.RankTicked(rank), qPrintable(rank));
    for (const QString &rank : failing)
        QVERIFY2(!s.RankTicked(rank), qPrintable(rank));
}

// Each row gives a stored mask, the boxes ticked on opening and the mask OK saves. 5 is bits 0 and
// 2: Groundhog (rank 1) and Captain (rank 3). 32770 is 32768 plus 2: Syndicrat (rank 16) and
// Commander (rank 2). 65536 lies past the sixteen bits, so it ticks nothing and is saved as 0,
// like an empty or non-numeric mask.
void TestFriends::masks_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("saved");
    QTest::newRow("never set") << "" << "" << "0";
    QTest::newRow("0") << "0" << "" << "0";
    QTest::newRow("one rank") << "1" << "Groundhog" << "1";
    QTest::newRow("5") << "5" << "Groundhog,Captain" << "5";
    QTest::newRow("Commander and Syndicrat") << "32770" << "Commander,Syndicrat" << "32770";
    QTest::newRow("all sixteen") << "65535"
                                 << "Groundhog,Commander,Captain,Adventurer,Merchant,Trader,Industrialist,"
                                    "Manufacturer,Financier,Founder,Engineer,Mogul,Technocrat,Magnate,Plutocrat,Syndicrat"
                                 << "65535";
    QTest::newRow("65536") << "65536" << "" << "0";
    QTest::newRow("not a number") << "abc" << "" << "0";
}

void TestFriends::masks()
{
    QFETCH(QString, stored);
    QFETCH(QString, ticked);
    QFETCH(QString, saved);
    MainWinFixture f;
    MainWin &w = f.open();
    w.Friends->FriendsRanks = stored;
    // "yes" is not "true", so the audible-alert box opens unticked and OK saves "false".
    w.Friends->AudioAlert = QStringLiteral("yes");
    FriendsWin *win = OpenFriendsWin(w);
    QVERIFY(win && win->isVisible());
    QCOMPARE(win->windowTitle(), QStringLiteral(" Friends Alerts"));
    QCOMPARE(Ticked(win), ticked);
    QVERIFY(!win->AlertCheckBox->isChecked());
    QTest::mouseClick(win->FriendsOKPushButton, Qt::LeftButton);
    QTRY_VERIFY(!w.friendsWin);   // OK closes the window
    QCOMPARE(w.Friends->FriendsRanks, saved);
    QCOMPARE(w.Friends->AudioAlert, QStringLiteral("false"));
    // OK writes init.xml at once, with the mask and the audio flag as attributes of the
    // friends-list element.
    QVERIFY(SettingsBytes(f).contains("<friends-list ranks=\"" + saved.toLatin1() + "\" audio=\"false\">"));
}

void TestFriends::names()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w.Friends->FriendsList = QStringLiteral("zed,amy,zed");
    FriendsWin *win = OpenFriendsWin(w);
    // Opening shows the stored names sorted, each repeat dropped regardless of case, and each
    // first letter capitalised.
    QCOMPARE(Rows(win->FriendsListBox), QStringLiteral("Amy,Zed"));

    AddName(win, QStringLiteral("carol"));
    QCOMPARE(Rows(win->FriendsListBox), QStringLiteral("Amy,Carol,Zed"));
    QCOMPARE(win->FriendsEditField->text(), QString());
    AddName(win, QStringLiteral("CAROL"));   // listed already, whatever the case
    QCOMPARE(win->FriendsEditField->text(), QString());
    // The text goes in as typed: a comma and blanks are kept, and no message is shown.
    AddName(win, QStringLiteral("ann,bob"));
    AddName(win, QStringLiteral("  "));
    // Five rows: "  ", Amy, "Ann,bob", Carol and Zed; the blank name sorts first and takes row 0.
    QCOMPARE(win->FriendsListBox->topLevelItemCount(), 5);
    QCOMPARE(win->FriendsListBox->topLevelItem(0)->text(0), QStringLiteral("  "));
    QCOMPARE(win->FriendsListBox->topLevelItem(2)->text(0), QStringLiteral("Ann,bob"));
    QCOMPARE(win->FriendsEditField->text(), QString());
    QVERIFY(f.fakes.prompts->messages.isEmpty());

    // Delete with no row selected removes nothing.
    win->FriendsListBox->clearSelection();
    QTest::mouseClick(win->DeleteFriendPushButton, Qt::LeftButton);
    QCOMPARE(win->FriendsListBox->topLevelItemCount(), 5);
    // The window must be exposed before its rows have an on-screen place to click; row 4 is Zed.
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win));
    const ListRow *zed = win->FriendsListBox->topLevelItem(4);
    QTest::mouseClick(win->FriendsListBox->viewport(), Qt::LeftButton, {},
                      win->FriendsListBox->visualItemRect(zed).center());
    QTest::mouseClick(win->DeleteFriendPushButton, Qt::LeftButton);
    QCOMPARE(win->FriendsListBox->topLevelItemCount(), 4);

    // The row of two names is stored as the two names it holds.
    QTest::mouseClick(win->FriendsOKPushButton, Qt::LeftButton);
    QCOMPARE(w.Friends->FriendsList, QStringLiteral("  ,Amy,Ann,bob,Carol"));
    QCOMPARE(w.Friends->Names(), (QStringList{"  ", "Amy", "Ann", "bob", "Carol"}));
    const QByteArray bytes = SettingsBytes(f);
    // Each name gets its own friend element in the file, indented and ended with CR LF.
    QVERIFY(bytes.contains("      <friend name=\"Ann\"/>\r\n      <friend name=\"bob\"/>\r\n      <friend name=\"Carol\"/>\r\n   </friends-list>"));
}

void TestFriends::cancelKeepsEditsCloseBoxDropsThem()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w.Friends->FriendsList = QStringLiteral("Amy,Bob");
    FriendsWin *win = OpenFriendsWin(w);
    win->FriendsListBox->setCurrentItem(win->FriendsListBox->topLevelItem(0));
    QTest::mouseClick(win->DeleteFriendPushButton, Qt::LeftButton);
    win->RankCheckBoxes.at(3)->setChecked(true);
    // Cancel only hides the window: neither the record nor the file changes, and no init.xml is
    // made.
    QTest::mouseClick(win->FriendsCancelPushButton, Qt::LeftButton);
    QVERIFY(!win->isVisible());
    QCOMPARE(w.Friends->FriendsList, QStringLiteral("Amy,Bob"));   // nothing stored
    QVERIFY(!QFile::exists(f.folder.dataPath(QString(), QStringLiteral("init.xml"))));

    QCOMPARE(OpenFriendsWin(w), win);   // the same window, as it was left
    QCOMPARE(Rows(win->FriendsListBox), QStringLiteral("Bob"));
    QCOMPARE(Ticked(win), QStringLiteral("Adventurer"));

    win->close();   // the close box: nothing saved, the next opening starts afresh
    QTRY_VERIFY(!w.friendsWin);
    win = OpenFriendsWin(w);
    QCOMPARE(Rows(win->FriendsListBox), QStringLiteral("Amy,Bob"));
    QCOMPARE(Ticked(win), QString());
    QCOMPARE(w.Friends->FriendsList, QStringLiteral("Amy,Bob"));
}

void TestFriends::namesRoundTripThroughTheSettingsFile()
{
    // Names with a space, quotes, an ampersand and angle brackets, which must come back from the
    // file unchanged.
    const QStringList names{"Ann Lee", "A&B", "O'Hara", "<Al>", "Zo\"e"};
    MainWinFixture f;
    MainWin &w = f.open();
    FriendsWin *win = OpenFriendsWin(w);
    for (const QString &n : names)
        AddName(win, n);
    win->AlertCheckBox->setChecked(true);
    QTest::mouseClick(win->FriendsOKPushButton, Qt::LeftButton);
    const QString stored = w.Friends->FriendsList;
    // Stored sorted: "<Al>" comes first and "A&B" precedes "Ann Lee".
    QCOMPARE(stored.split(','), (QStringList{"<Al>", "A&B", "Ann Lee", "O'Hara", "Zo\"e"}));

    // The next start reads back the same names, and the rest of the file with them.
    MainWinFixture again;
    // A fresh fixture given only the copied file stands for the next start.
    QVERIFY(QFile::copy(f.folder.dataPath(QString(), "init.xml"), again.folder.dataPath(QString(), "init.xml")));
    MainWin &w2 = again.open();
    QCOMPARE(w2.Friends->FriendsList, stored);
    QCOMPARE(w2.Friends->AudioAlert, QStringLiteral("true"));
    QCOMPARE(w2.Friends->FriendsRanks, QStringLiteral("0"));
    // The second folder's init.xml matches the first byte for byte.
    QCOMPARE(SettingsBytes(again), SettingsBytes(f));
}

void TestFriends::namesTheSettingsFileCannotHoldAreRefused()
{
    MainWinFixture f;
    MainWin &w = f.open();
    FriendsWin *win = OpenFriendsWin(w);
    // Refused with a whole sentence; the text stays in the field to be mended.
    AddComposedName(win, QStringLiteral("\u0141ukasz"));
    QCOMPARE(win->FriendsListBox->topLevelItemCount(), 0);
    QCOMPARE(win->FriendsEditField->text(), QStringLiteral("\u0141ukasz"));
    QCOMPARE(f.fakes.prompts->messages,
             QStringList{"The Friends Name field holds a character that cannot be sent to the game or kept in "
                         "the settings file; only Western European (Latin-1) letters and signs can be used."});
    // Latin-1 names are taken, and keep their first letter where its capital is no Latin-1.
    AddComposedName(win, QStringLiteral("\u00e9mile"));
    AddComposedName(win, QStringLiteral("\u00b5ler"));
    QCOMPARE(Rows(win->FriendsListBox), QStringLiteral("\u00c9mile,\u00b5ler"));
    QTest::mouseClick(win->FriendsOKPushButton, Qt::LeftButton);
    // The file holds Latin-1 bytes: É is the single byte C9 and µ the single byte B5.
    QVERIFY(SettingsBytes(f).contains("<friend name=\"\xC9mile\"/>\r\n      <friend name=\"\xB5ler\"/>"));
    // The one message is the refusal of the first name; the Latin-1 names raised none.
    QCOMPARE(f.fakes.prompts->messages.size(), 1);
}

void TestFriends::failedWriteKeepsTheOldFile()
{
    MainWinFixture f;
    MainWin &w = f.open();
    const QString path = f.folder.dataPath(QString(), QStringLiteral("init.xml"));
    QVERIFY(QDir().mkpath(path));   // something that cannot be replaced stands in its place
    FriendsWin *win = OpenFriendsWin(w);
    AddName(win, QStringLiteral("amy"));
    QTest::mouseClick(win->FriendsOKPushButton, Qt::LeftButton);
    QCOMPARE(f.fakes.prompts->messages.size(), 1);
    // One message for the failed write, and the directory still stands where init.xml would be.
    QVERIFY(f.fakes.prompts->messages.first().startsWith(QStringLiteral("Error - Settings not saved")));
    QVERIFY(QFileInfo(path).isDir());
    // The record keeps the new, capitalised name even though the file was not written.
    QCOMPARE(w.Friends->FriendsList, QStringLiteral("Amy"));
}

void TestFriends::okRebuildsFriendsInGame()
{
    MainWinFixture f;
    MainWin &w = f.open();
    // Status 6 is set directly, as the arrival tests also do, before the players are added.
    w.status = 6;
    w.Friends->FriendsList = QStringLiteral("Amy");
    for (const char *name : {"Amy", "Bob", "Cy"})
        w.ProcessLine(QStringLiteral("<s-add-player name='%1' rank='2'/>").arg(QLatin1String(name)));
    // Of three players in the game, only the friend Amy gets a row in the friends list box.
    QCOMPARE(Rows(w.FriendsListBox), QStringLiteral("Amy"));
    FriendsWin *win = OpenFriendsWin(w);
    win->FriendsListBox->setCurrentItem(win->FriendsListBox->topLevelItem(0));
    QTest::mouseClick(win->DeleteFriendPushButton, Qt::LeftButton);
    AddName(win, QStringLiteral("bob"));
    AddName(win, QStringLiteral("Dee"));   // not in the game
    QTest::mouseClick(win->FriendsOKPushButton, Qt::LeftButton);
    // OK rebuilds the friends box from the players present: Amy is dropped, Bob is added, and Dee,
    // who is not in the game, gets no row.
    QCOMPARE(Rows(w.FriendsListBox), QStringLiteral("Bob"));
    QVERIFY(!f.mainText().contains(QStringLiteral("logged out")));   // dropping a friend is no departure
}

// Each row gives the friends list and rank mask, whether initxml is set, the arriving name and
// rank, the expected friends-box row and main-pane text, how many friends sounds play and what is
// spoken.
void TestFriends::arrivals_data()
{
    QTest::addColumn<QString>("friends");
    QTest::addColumn<QString>("ranks");
    QTest::addColumn<bool>("initxml");
    QTest::addColumn<QString>("arrival");   // name,rank
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("main");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<QStringList>("spoken");

    const QString line = QStringLiteral(" is logged into the game\n");
    const QStringList greeting{"Your friend, Aimee is logged into game."};
    // A friend gets a row, a main-pane line, one sound and a greeting that uses the pronunciation
    // set in arrivals, Aimee for Amy.
    QTest::newRow("a friend") << "Amy" << "0" << false << "Amy,2" << "Amy" << "Amy" + line << 1 << greeting;
    QTest::newRow("a friend in another case") << "amy" << "0" << false << "Amy,2" << "Amy" << "Amy" + line << 1 << greeting;
    // With initxml set the friend is still listed and the sound plays, but nothing is spoken.
    QTest::newRow("a friend before the first location") << "Amy" << "0" << true << "Amy,2" << "Amy" << "Amy" + line << 1 << QStringList{};
    QTest::newRow("a friend of a ticked rank") << "Amy" << "4" << false << "Amy,3" << "Amy" << "Amy" + line << 1 << greeting;
    // A name listed twice still gives one row and one sound.
    QTest::newRow("a friend listed twice") << "Amy,Zed,amy" << "0" << false << "Amy,2" << "Amy" << "Amy" + line << 1 << greeting;
    // A stranger of a ticked rank gets the line and the sound, but no row and no greeting.
    QTest::newRow("a ticked rank") << "Zed" << "4" << false << "Bo,3" << "" << "Bo" + line << 1 << QStringList{};
    // Rank 2 against mask 4, which passes rank 3 only, alerts nothing; "01" is no plain rank, so
    // mask 1 does not pass it either.
    QTest::newRow("rank next to the ticked one") << "Zed" << "4" << false << "Bo,2" << "" << "" << 0 << QStringList{};
    QTest::newRow("rank with a leading zero") << "" << "1" << false << "Bo,01" << "" << "" << 0 << QStringList{};
    QTest::newRow("neither") << "Zed" << "0" << false << "Bo,1" << "" << "" << 0 << QStringList{};
}

void TestFriends::arrivals()
{
    QFETCH(QString, friends);
    QFETCH(QString, ranks);
    QFETCH(bool, initxml);
    QFETCH(QString, arrival);
    QFETCH(QString, row);
    QFETCH(QString, main);
    QFETCH(int, sounds);
    QFETCH(QStringList, spoken);
    MainWinFixture f;
    MainWin &w = f.open();
    w.status = 6;
    w.initxml = initxml;
    w.Friends->FriendsList = friends;
    w.Friends->FriendsRanks = ranks;
    w.Friends->AudioAlert = QStringLiteral("true");
    // The alert is armed and friend speech is on, so each row's sound and speech counts depend
    // only on the friends and rank filters.
    w.alert = true;
    w.Speech->Status = true;
    w.Speech->Friends = true;
    w.Speech->Pronounciation.Insert(QStringLiteral("Amy"), QStringLiteral("Aimee"));
    const QStringList parts = arrival.split(',');
    w.ProcessLine(QStringLiteral("<s-add-player name='%1' rank='%2'/>").arg(parts.at(0), parts.at(1)));
    QCOMPARE(Rows(w.FriendsListBox), row);
    QCOMPARE(f.mainText(), main);
    QCOMPARE(f.fakes.sound->played, QStringList(sounds, QStringLiteral("friends")));
    QCOMPARE(f.fakes.speaker->spoken, spoken);
    // Every arrival joins the player list, friend or not.
    QCOMPARE(Rows(w.PlayerListBox), parts.at(0));
}

void TestFriends::firstInfrastructureUpdateArmsTheSound()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w.status = 6;
    w.Friends->FriendsList = QStringLiteral("Amy,Bob");
    w.Friends->AudioAlert = QStringLiteral("false");
    for (const char *name : {"Amy", "Bob"})
        w.ProcessLine(QStringLiteral("<s-add-player name='%1' rank='2'/>").arg(QLatin1String(name)));
    QVERIFY(f.fakes.sound->played.isEmpty());   // not armed yet
    w.ProcessLine(QStringLiteral("<s-update-infra/>"));
    // An update while the audio alert is off leaves the alert unarmed.
    QVERIFY(!w.alert);
    w.Friends->AudioAlert = QStringLiteral("true");
    w.ProcessLine(QStringLiteral("<s-update-infra/>"));
    w.ProcessLine(QStringLiteral("<s-update-infra/>"));
    // Two updates with the audio alert on arm it, and exactly one friends sound has played by
    // then, though both friends arrived in silence.
    QVERIFY(w.alert);
    QCOMPARE(f.fakes.sound->played, QStringList{"friends"});
}

QTEST_MAIN(TestFriends)
#include "tst_friends.moc"
