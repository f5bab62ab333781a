// The new-account window: its entry checks, the stat arrows, opening, sending and closing.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include "mainwindow/Menus.h"
#include "settings/AccountWin.h"
#include "settings/FieldText.h"
#include "support/MainWinFixture.h"

namespace {
// Opens the window the way the player does, through the Connect menu.
AccountWin *OpenAccountWin(MainWinFixture &f)
{
    // Reuses the fixture's window if it is already open, so a second call in a test reaches the
    // same main window.
    MainWin &w = f.win ? *f.win : f.open();
    w.show();
    // The action is found by its menu item name and triggered, the same path a player's menu
    // choice takes.
    w.MainMenuBar->Item(QStringLiteral("ConnectNewAccountAvatar"))->trigger();
    // The pointer is read after the trigger; the trigger is what creates or shows the account
    // window.
    return w.accountWin;
}

void Type(QLineEdit *field, const QString &text)
{
    // Selecting all and deleting clears any earlier entry, so Type replaces what FillGood typed
    // instead of appending to it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The test keyboard has ASCII keys only; other letters arrive as typed text, an
        // emoji's two halves together.
        const QChar c = text.at(i);
        // Characters below 128 are sent as key clicks; others are inserted as text.
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else
            field->insert(text.mid(i, c.isHighSurrogate() ? 2 : 1));
        // The low surrogate was inserted together with its high half, so it is skipped. A rocket
        // emoji is two QChars, and i moves past both.
        if (c.isHighSurrogate())
            ++i;
    }
}

// Entries that pass every check.
void FillGood(AccountWin *a)
{
    // Each entry clears the limits tested in entryChecks: an ID of 6 against 5, a password of 8
    // against 8, a name and a species of 3 or more, and an e-mail with "@".
    Type(a->IDEditField, QStringLiteral("pilot7"));
    Type(a->PasswordEditField, QStringLiteral("secret99"));
    Type(a->PWConfirmEditField, QStringLiteral("secret99"));
    Type(a->EmailEditField, QStringLiteral("me@example.org"));
    Type(a->NameEditField, QStringLiteral("Vexer"));
    Type(a->RaceEditField, QStringLiteral("Human"));
}

// The order is strength, stamina, dexterity, intelligence, then unused, each parsed from its
// field's text.
QList<int> Stats(const AccountWin *a)
{
    return {a->StrengthEditField->text().toInt(), a->StaminaEditField->text().toInt(),
            a->DexterityEditField->text().toInt(), a->IntelligenceEditField->text().toInt(),
            a->UnusedEditField->text().toInt()};
}

// Shared by several rows, so the ID, name and species checks are compared with the same wording.
const QString kStartLetter = QStringLiteral("Account IDs, name and species must start with a letter");
const QString kOnlyLetters =
    QStringLiteral("Only letters and number allowed for Account IDs, name and species entries");
}

class TestAccountWin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithItsStartValues();
    void entryChecks_data();
    void entryChecks();
    void mismatchEmptiesOnlyThePasswords();
    void unusedPointsAsk();
    void statArrowsKeepTheirBounds();
    void sendHidesAndReopensWithEntries();
    void cancelAndCloseBox_data();
    void cancelAndCloseBox();
    void returnAndEscapePressNothing();
    void strayWindowLeavesTheGame();
};

void TestAccountWin::opensWithItsStartValues()
{
    MainWinFixture f;
    AccountWin *a = OpenAccountWin(f);
    QVERIFY(a);
    // Opening the window sets the main window's status to 7, and later tests check that it stays
    // there.
    QCOMPARE(f.win->status, 7);
    QVERIFY(a->isVisible());
    QCOMPARE(a->windowTitle(), QStringLiteral(" New Account and Character"));
    QCOMPARE(a->size(), QSize(600, 495));
    // Four stats of 35 and no unused points, a total of 140 that statArrowsKeepTheirBounds holds
    // to.
    QCOMPARE(Stats(a), (QList<int>{35, 35, 35, 35, 0}));
    QVERIFY(a->FemaleRadioButton->isChecked());
    QVERIFY(!a->NewAccCheckBox->isChecked());
    QVERIFY(!a->SavePWCheckBox->isChecked());
    QCOMPARE(a->PortEditField->text(), QStringLiteral("30003"));
    QVERIFY(!a->ServerEditField->text().isEmpty());
    // Focus arrives only after events are processed, hence the retrying compare.
    QTRY_COMPARE(a->focusWidget(), a->IDEditField);
    QCOMPARE(a->PasswordEditField->echoMode(), QLineEdit::Password);
    QCOMPARE(a->PWConfirmEditField->echoMode(), QLineEdit::Password);
    // The arrows take no focus, so clicking them leaves the caret in its entry.
    QCOMPARE(a->StrengthUpDownArrows->Up->focusPolicy(), Qt::NoFocus);
    // Choosing one gender button clears the others.
    a->MaleRadioButton->click();
    QVERIFY(!a->FemaleRadioButton->isChecked());
    QCOMPARE(a->Gender(), QStringLiteral("male"));
    a->NueterRadioButton->click();
    // The spelling matches the string Gender returns.
    QCOMPARE(a->Gender(), QStringLiteral("nueter"));
}

void TestAccountWin::entryChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");   // empty: the check passes
    QTest::newRow("no host") << "ServerEditField" << "" << "No host server name entered";
    QTest::newRow("no port") << "PortEditField" << "" << "No port number entered";
    QTest::newRow("empty ID") << "IDEditField" << "" << "Account IDs must be at least 5 letters";
    QTest::newRow("ID of 4") << "IDEditField" << "abcd" << "Account IDs must be at least 5 letters";
    QTest::newRow("ID of 5") << "IDEditField" << "abcd5" << "";
    QTest::newRow("ID from a digit") << "IDEditField" << "1pilot" << kStartLetter;
    QTest::newRow("ID with a blank") << "IDEditField" << "pi lot" << kOnlyLetters;
    QTest::newRow("ID with an underscore") << "IDEditField" << "pi_lot" << kOnlyLetters;
    QTest::newRow("ID with a slash") << "IDEditField" << "pi/lot" << kOnlyLetters;
    // A leading blank draws the letters-only message, not the start-with-a-letter one.
    QTest::newRow("ID from a blank") << "IDEditField" << " pilot" << kOnlyLetters;
    // A non-ASCII Latin letter gets the letters-only message, while the Cyrillic ID below gets the
    // unsendable one.
    QTest::newRow("ID not ASCII") << "IDEditField" << QStringLiteral("pil\u00f6t") << kOnlyLetters;
    QTest::newRow("password of 7") << "PasswordEditField" << "secret9"
                                   << "Passwords must be at least 8 characters";
    QTest::newRow("passwords differ") << "PWConfirmEditField" << "secret98"
                                      << "Your password does not match your confirmation";
    QTest::newRow("no @") << "EmailEditField" << "me.example.org" << "Invalid e-mail address";
    QTest::newRow("empty e-mail") << "EmailEditField" << "" << "Invalid e-mail address";
    // A lone "@" passes, so this check looks only for the character.
    QTest::newRow("@ alone") << "EmailEditField" << "@" << "";
    QTest::newRow("empty name") << "NameEditField" << "" << "Character names must be at least 3 letters";
    QTest::newRow("name of 2") << "NameEditField" << "Vx" << "Character names must be at least 3 letters";
    QTest::newRow("name of 3") << "NameEditField" << "Vex" << "";
    QTest::newRow("name from a digit") << "NameEditField" << "9Vex" << kStartLetter;
    QTest::newRow("name with a dash") << "NameEditField" << "Ve-x" << kOnlyLetters;
    QTest::newRow("species of 2") << "RaceEditField" << "Hu" << "Species names must be at least 3 letters";
    QTest::newRow("species of 3") << "RaceEditField" << "Hum" << "";
    QTest::newRow("species from a digit") << "RaceEditField" << "2ant" << kStartLetter;
    QTest::newRow("species with a dot") << "RaceEditField" << "Hu.man" << kOnlyLetters;
    // What the connection cannot carry would go out as "?"; lengths count what a person sees.
    QTest::newRow("ID in Cyrillic") << "IDEditField" << QStringLiteral("\u041f\u0438\u043b\u043e\u04427")
                                    << FieldText::Unsendable("Account Name");
    // Three emoji are six UTF-16 units but count as three, below the five needed.
    QTest::newRow("ID of 3 emoji") << "IDEditField" << QStringLiteral("\U0001F680\U0001F680\U0001F680")
                                   << "Account IDs must be at least 5 letters";
    QTest::newRow("password in Cyrillic") << "PasswordEditField"
                                          << QStringLiteral("\u041f\u0430\u0440\u043e\u043b\u044c12")
                                          << FieldText::Unsendable("Password");
    // Four emoji fill eight units but count as four, so the length message comes first.
    QTest::newRow("password of 4 emoji") << "PasswordEditField"
                                         << QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600")
                                         << "Passwords must be at least 8 characters";
    // Eight BMP symbols meet the length, so the unsendable message is reported instead.
    QTest::newRow("password of 8 emoji") << "PasswordEditField" << QString(8, QChar(0x263A))
                                         << FieldText::Unsendable("Password");
    QTest::newRow("e-mail in Chinese") << "EmailEditField" << QStringLiteral("\u7528\u6237@example.org")
                                       << FieldText::Unsendable("Email");
    QTest::newRow("name in Greek") << "NameEditField" << QStringLiteral("\u0396\u03b5\u03cd\u03c2")
                                   << FieldText::Unsendable("Name");
    // Three QChars but two visible letters, because the accent combines with the "e".
    QTest::newRow("name of 2 letters and an accent") << "NameEditField" << QStringLiteral("Ve\u0301")
                                                     << "Character names must be at least 3 letters";
    QTest::newRow("species in Japanese") << "RaceEditField" << QStringLiteral("\u4eba\u9593\u65cf")
                                         << FieldText::Unsendable("Species");
}

// One entry at fault at a time: exactly its message, nothing sent, nothing connected.
void TestAccountWin::entryChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    MainWinFixture f;
    AccountWin *a = OpenAccountWin(f);
    FillGood(a);
    // Fields are found by object name, so each must carry the name given in the field column.
    Type(a->findChild<QLineEdit *>(field), text);
    QTest::mouseClick(a->SendPushButton, Qt::LeftButton);
    // A passing entry means no message, a connection to the server, the window hidden and echo on.
    if (message.isEmpty()) {
        QVERIFY(f.fakes.prompts->messages.isEmpty());
        QVERIFY(f.server->waitForClient());
        QVERIFY(!a->isVisible());
        QVERIFY(f.win->echo);
        return;
    }
    // Exactly one message is reported, the one for the entry at fault.
    QCOMPARE(f.fakes.prompts->messages, QStringList{message});
    QVERIFY(a->isVisible());
    QCOMPARE(f.win->status, 7);
    QVERIFY(!f.win->echo);
    QCOMPARE(f.win->TCPSocket1->state(), QAbstractSocket::UnconnectedState);
    // Waits 200 ms to make sure no connection arrives late.
    QVERIFY(!f.server->waitForClient(200));
}

void TestAccountWin::mismatchEmptiesOnlyThePasswords()
{
    MainWinFixture f;
    AccountWin *a = OpenAccountWin(f);
    FillGood(a);
    a->MaleRadioButton->click();
    // One press moves a point from strength into unused, which the check at 676 expects to survive
    // the failed send.
    a->StrengthUpDownArrows->Down->click();
    Type(a->PWConfirmEditField, QStringLiteral("secret98"));
    a->SendPushButton->click();
    QCOMPARE(a->PasswordEditField->text(), QString());
    QCOMPARE(a->PWConfirmEditField->text(), QString());
    QCOMPARE(a->IDEditField->text(), QStringLiteral("pilot7"));
    QCOMPARE(a->EmailEditField->text(), QStringLiteral("me@example.org"));
    QCOMPARE(a->NameEditField->text(), QStringLiteral("Vexer"));
    QCOMPARE(a->RaceEditField->text(), QStringLiteral("Human"));
    QVERIFY(a->MaleRadioButton->isChecked());
    QCOMPARE(Stats(a), (QList<int>{34, 35, 35, 35, 1}));
    // The later checks did not run: the unused points were not asked about.
    QVERIFY(f.fakes.prompts->questions.isEmpty());
}

void TestAccountWin::unusedPointsAsk()
{
    MainWinFixture f;
    AccountWin *a = OpenAccountWin(f);
    FillGood(a);
    a->DexterityUpDownArrows->Down->click();
    // The answers are queued: the first press is answered "don't continue", the second "continue".
    f.fakes.prompts->doDontAnswers = {false, true};
    a->SendPushButton->click();
    const QString question =
        QStringLiteral("You have not allocated all of your stat points \nContinue anyway?|Continue");
    QCOMPARE(f.fakes.prompts->questions, QStringList{question});
    QVERIFY(f.fakes.prompts->messages.isEmpty());
    QVERIFY(a->isVisible());
    QCOMPARE(f.win->status, 7);
    QVERIFY(!f.server->waitForClient(200));

    // The question is asked again on the second send, and the queued true lets the send through.
    a->SendPushButton->click();
    QCOMPARE(f.fakes.prompts->questions.size(), 2);
    QVERIFY(f.server->waitForClient());
    QVERIFY(!a->isVisible());
}

// Every stat's arrows pressed past both ends: each stat stays in 20..60, Unused in 0..60,
// and the five always add up to 140.
void TestAccountWin::statArrowsKeepTheirBounds()
{
    MainWinFixture f;
    AccountWin *a = OpenAccountWin(f);
    const QList<UpDownArrows *> arrows = {a->StrengthUpDownArrows, a->StaminaUpDownArrows,
                                          a->DexterityUpDownArrows, a->IntelligenceUpDownArrows};
    auto check = [&] {
        const QList<int> s = Stats(a);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(s.at(i) >= 20 && s.at(i) <= 60, qPrintable(QString::number(s.at(i))));
        QVERIFY(s.at(4) >= 0 && s.at(4) <= 60);
        QCOMPARE(s.at(0) + s.at(1) + s.at(2) + s.at(3) + s.at(4), 140);
    };
    // Unused at 0: every up arrow does nothing.
    for (UpDownArrows *u : arrows)
        QTest::mouseClick(u->Up, Qt::LeftButton);
    QCOMPARE(Stats(a), (QList<int>{35, 35, 35, 35, 0}));
    // All four down to the floor, and past it.
    for (UpDownArrows *u : arrows) {
        // Twenty presses where fifteen reach the floor, so the last five press past it.
        for (int i = 0; i < 20; ++i) {
            QTest::mouseClick(u->Down, Qt::LeftButton);
            check();
        }
    }
    // Four stats each gave 15 points: 0 + 60 = 60 unused.
    QCOMPARE(Stats(a), (QList<int>{20, 20, 20, 20, 60}));
    // Each to the ceiling in turn, and past it, then back to make room for the next.
    for (int k = 0; k < 4; ++k) {
        // Forty presses take a stat from 20 to 60 and unused from 60 to 20; the other five press
        // past the ceiling.
        for (int i = 0; i < 45; ++i) {
            QTest::mouseClick(arrows.at(k)->Up, Qt::LeftButton);
            check();
        }
        QCOMPARE(Stats(a).at(k), 60);
        QCOMPARE(Stats(a).at(4), 20);
        // Forty presses down restore the stat to 20 and unused to 60, leaving room for the next
        // stat.
        for (int i = 0; i < 40; ++i)
            QTest::mouseClick(arrows.at(k)->Down, Qt::LeftButton);
        QCOMPARE(Stats(a).at(k), 20);
    }
    // Points moved from one stat to another keep the total.
    QTest::mouseClick(a->StaminaUpDownArrows->Up, Qt::LeftButton);
    QTest::mouseClick(a->StaminaUpDownArrows->Up, Qt::LeftButton);
    // Two presses move two points from unused to stamina: 60 − 2 = 58, and the total stays 140.
    QCOMPARE(Stats(a), (QList<int>{20, 22, 20, 20, 58}));
}

void TestAccountWin::sendHidesAndReopensWithEntries()
{
    MainWinFixture f;
    AccountWin *a = OpenAccountWin(f);
    FillGood(a);
    // Checked before sending, so the check at 769 shows that the box survives reopening.
    a->NewAccCheckBox->click();
    a->SendPushButton->click();
    QVERIFY(f.server->waitForClient());
    QVERIFY(!a->isVisible());
    QCOMPARE(f.win->status, 7);
    QVERIFY(f.win->echo);
    // The settings file is not written by the window.
    QVERIFY(!QFile::exists(f.folder.dataPath(QString(), QStringLiteral("init.xml"))));

    // Status is set away from 7 so that reopening can be seen to set it back.
    f.win->status = 18;
    // The same window object comes back, entries and all, rather than a new one.
    QCOMPARE(OpenAccountWin(f), a);
    QVERIFY(a->isVisible());
    QCOMPARE(f.win->status, 7);
    QCOMPARE(a->PasswordEditField->text(), QStringLiteral("secret99"));
    QCOMPARE(a->PWConfirmEditField->text(), QStringLiteral("secret99"));
    QCOMPARE(a->IDEditField->text(), QStringLiteral("pilot7"));
    QVERIFY(a->NewAccCheckBox->isChecked());
}

void TestAccountWin::cancelAndCloseBox_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

// Both go offline and discard the entries; an unfinished dialogue's connection is closed,
// a game in progress elsewhere is not touched.
void TestAccountWin::cancelAndCloseBox()
{
    QFETCH(bool, closeBox);
    MainWinFixture f;
    AccountWin *a = OpenAccountWin(f);
    FillGood(a);
    a->SendPushButton->click();
    QVERIFY(f.server->waitForClient());
    // Waits until the client socket itself reports connected, not just the server.
    QTRY_COMPARE(f.win->TCPSocket1->state(), QAbstractSocket::ConnectedState);
    // Shown again mid-dialogue, then abandoned.
    QCOMPARE(OpenAccountWin(f), a);
    if (closeBox)
        a->close();
    else
        QTest::mouseClick(a->CancelPushButton, Qt::LeftButton);
    // Both ways out leave status 18.
    QCOMPARE(f.win->status, 18);
    // The window is deleted and the main window's pointer cleared, which the retry waits for.
    QTRY_VERIFY(!f.win->accountWin);
    // The server sees its client leave, so the unfinished dialogue's connection was closed.
    QTRY_VERIFY(!f.server->hasClient());
    QVERIFY(!f.win->answerNewAccount);

    // A window opened afterwards starts empty, with the stats back at 35 and no unused points.
    AccountWin *fresh = OpenAccountWin(f);
    QVERIFY(fresh);
    QCOMPARE(fresh->IDEditField->text(), QString());
    QCOMPARE(Stats(fresh), (QList<int>{35, 35, 35, 35, 0}));
}

void TestAccountWin::returnAndEscapePressNothing()
{
    MainWinFixture f;
    AccountWin *a = OpenAccountWin(f);
    FillGood(a);
    a->activateWindow();
    a->EmailEditField->setFocus();
    // Return and Escape in an entry trigger neither Send nor Cancel.
    QTest::keyClick(a->EmailEditField, Qt::Key_Return);
    QTest::keyClick(a->EmailEditField, Qt::Key_Escape);
    QVERIFY(a->isVisible());
    QCOMPARE(f.win->status, 7);
    QVERIFY(!f.server->waitForClient(200));
}

// Opened, then the player logs on another way: closing the forgotten window leaves the game.
void TestAccountWin::strayWindowLeavesTheGame()
{
    MainWinFixture f;
    // QPointer turns null when the window is deleted, which lets the check at 829 see the close
    // finish.
    QPointer<AccountWin> a = OpenAccountWin(f);
    FillGood(a);
    // A second connection, made as a game login, while the account window stays open.
    QVERIFY(f.connectInGame());
    a->close();
    QTRY_VERIFY(!a);
    // Status 6 after the close, not the 18 that Cancel gives with no game running.
    QCOMPARE(f.win->status, 6);
    // The client answering the server's no-op shows that the socket still works after the window
    // closed.
    f.server->send("<s-no-op/>\r\nStill in the game\r\n");
    QVERIFY(f.server->waitForReceived("<c-no-op/>\r\n"));
    QTRY_VERIFY(f.mainText().contains(QStringLiteral("Still in the game")));
    QCOMPARE(f.win->TCPSocket1->state(), QAbstractSocket::ConnectedState);
}

// QTEST_MAIN builds a full application, which the widgets under test need.
QTEST_MAIN(TestAccountWin)
#include "tst_accountwin.moc"
