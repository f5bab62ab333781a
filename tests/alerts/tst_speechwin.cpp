// The speech window as a player uses it: opened from Options > Speech, rows clicked, fields
// typed, buttons pressed; OK stores everything and writes the dictionary, Cancel and the
// close box keep nothing.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "alerts/SpeechWin.h"
#include "mainwindow/FormWidgets.h"
#include "mainwindow/Menus.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"

namespace {
// Three entries out of order and in mixed case, so the list's case-insensitive sort shows; the
// header and footer are the layout OK is expected to write back.
const QByteArray kDict =
    "<?xml version=\"1.0\" ?>\r\n\r\n   <dict-file>\r\n\r\n"
    "      <speak word='Zeta' like='zeeta'/>\r\n"
    "      <speak word='alpha' like='alfa'/>\r\n"
    "      <speak word='Tau Ridge' like='tow ridge'/>\r\n"
    "\r\n   </dict-file>\r\n";

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    // An unreadable file yields "<missing>" rather than empty bytes, so a comparison with an
    // expected file fails visibly.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The list's rows, "word=phonetic" each, top to bottom.
QStringList Rows(const SpeechWin &s)
{
    QStringList out;
    for (int i = 0; i < s.PronounceListBox->topLevelItemCount(); ++i)
        out << s.PronounceListBox->topLevelItem(i)->text(0) + '=' + s.PronounceListBox->topLevelItem(i)->text(1);
    return out;
}

QStringList Entries(const Speech_Stats &s)
{
    QStringList out;
    for (qsizetype i = 0; i < s.Pronounciation.count(); ++i)
        out << s.Pronounciation.Key(i) + '=' + s.Pronounciation.Value(i);
    return out;
}

struct Fixture : MainWinFixture {
    MainWin &w;
    Fixture() : w(start()) {}
    MainWin &start()
    {
        // The dictionary goes in before open(), so start-up loads these three entries into the
        // record.
        QFile f(folder.dataPath(QString(), "dict.xml"));
        if (f.open(QIODevice::WriteOnly))
            f.write(kDict);
        f.close();
        MainWin &m = open();
        // Set after start-up, straight on the record the window opens from; Prefs 37 = 1 + 4 + 32
        // agrees with Welcome, Friends and Players, the three flags set true.
        m.Speech->Status = true;
        m.Speech->Welcome = m.Speech->Friends = m.Speech->Players = true;
        m.Speech->Prefs = "37";
        return m;
    }
    // Options > Speech, from the menu, in a running event loop.
    SpeechWin *openSpeech()
    {
        // The zero-delay timer fires the menu action only once qWaitFor spins the event loop; if
        // the window is not visible within Scaled(5000) this returns nullptr and the caller's
        // QVERIFY fails.
        QTimer::singleShot(0, w.MainMenuBar->Item("OptionsSpeech"), &QAction::trigger);
        if (!QTest::qWaitFor([this] { return w.speechWin && w.speechWin->isVisible(); }, Scaled(5000)))
            return nullptr;
        return w.speechWin;
    }
    QString dictPath() const { return folder.dataPath(QString(), "dict.xml"); }
};

void ClickRow(SpeechWin *s, int row, int column)
{
    ListBox *list = s->PronounceListBox;
    // Clicks the cell's centre in viewport coordinates, so the list's own click handling fills the
    // fields as a real click would.
    const QRect cell = list->visualRect(list->model()->index(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void Type(QLineEdit *field, const QString &text)
{
    field->clear();
    // Any character at or above 128 sends the whole text in by insert, for example " Ghér " with
    // its é.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);   // as pasted: the test keyboard types ASCII only
}
}

class TestSpeechWin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensShowingTheRecord();
    void openingAgainKeepsTheEdits();
    void editAndOkStoresAndWrites();
    void addNeedsBothFields_data();
    void addNeedsBothFields();
    void addRefusesTextsTheFileWouldCut_data();
    void addRefusesTextsTheFileWouldCut();
    void speakItSpeaksWhateverThePreferences();
    void cancelAndCloseBoxKeepNothing_data();
    void cancelAndCloseBoxKeepNothing();
    void returnAndEscapePressNoButton();
};

void TestSpeechWin::opensShowingTheRecord()
{
    Fixture f;
    SpeechWin *s = f.openSpeech();
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), QString("Speech Preferences"));
    QCOMPARE(s->size(), QSize(542, 353));
    QVERIFY(!s->isModal());
    QCOMPARE(s->findChild<QLabel *>("StaticText2")->text(), QString("Phonetic Version"));
    QVERIFY(s->SpeechEnabledCheckBox->isChecked());
    QVERIFY(s->WelcomeSpeechCheckBox->isChecked() && s->FriendsSpeechCheckBox->isChecked());
    QVERIFY(!s->LocationsSpeechCheckBox->isChecked() && !s->WarningSpeechCheckBox->isChecked());
    QVERIFY(!s->ObjectsSpeechCheckBox->isChecked() && !s->ObjectsSpeechCheckBox->isEnabled());
    QVERIFY(s->PlayersSpeechCheckBox->isChecked() && !s->PlayersSpeechCheckBox->isEnabled());
    // Sorted on the word without regard to case; nothing selected, the fields empty.
    QCOMPARE(Rows(*s), (QStringList{"alpha=alfa", "Tau Ridge=tow ridge", "Zeta=zeeta"}));
    QVERIFY(s->PronounceListBox->selectedItems().isEmpty());
    QVERIFY(s->OriginalEditField->text().isEmpty() && s->PhoneticEditField->text().isEmpty());

    // Keyboard focus goes through the controls in the form's order.
    const QStringList order{"OKPushButton", "CancelPushButton", "WelcomeSpeechCheckBox",
                            "LocationsSpeechCheckBox", "FriendsSpeechCheckBox", "WarningSpeechCheckBox",
                            "ObjectsSpeechCheckBox", "PlayersSpeechCheckBox", "SpeechEnabledCheckBox",
                            "PronounceListBox", "OriginalEditField", "AddPushButton", "DeletePushButton",
                            "PhoneticEditField", "SpeakItPushButton"};
    QStringList chain;
    // Walks the focus chain from OK, keeping only the listed names so internal widgets in between
    // are skipped; the walk ends back at OK, or once 100 names are collected.
    QWidget *w = s->OKPushButton;
    do {
        if (order.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != s->OKPushButton && chain.size() < 100);
    QCOMPARE(chain, order);
}

void TestSpeechWin::openingAgainKeepsTheEdits()
{
    Fixture f;
    SpeechWin *s = f.openSpeech();
    QVERIFY(s);
    Type(s->OriginalEditField, "Mars");
    s->WelcomeSpeechCheckBox->click();
    // Opening again returns the same window rather than a new one built from the record.
    QCOMPARE(f.openSpeech(), s);
    QCOMPARE(s->OriginalEditField->text(), QString("Mars"));
    QVERIFY(!s->WelcomeSpeechCheckBox->isChecked());
}

void TestSpeechWin::editAndOkStoresAndWrites()
{
    Fixture f;
    SpeechWin *s = f.openSpeech();
    QVERIFY(s);

    // A click on either column fills both fields from the row.
    ClickRow(s, 1, 1);
    // Row 1 is Tau Ridge, second after the case-insensitive sort.
    QCOMPARE(s->OriginalEditField->text(), QString("Tau Ridge"));
    QCOMPARE(s->PhoneticEditField->text(), QString("tow ridge"));

    // Changed in the fields, Add replaces the clicked row, word and all, and sorts again.
    Type(s->OriginalEditField, "Beta");
    Type(s->PhoneticEditField, "bayta");
    s->AddPushButton->click();
    QCOMPARE(Rows(*s), (QStringList{"alpha=alfa", "Beta=bayta", "Zeta=zeeta"}));
    QVERIFY(s->PronounceListBox->selectedItems().isEmpty());
    QVERIFY(s->OriginalEditField->text().isEmpty() && s->PhoneticEditField->text().isEmpty());

    // With no row selected Add adds, also a word already listed; the last one wins at OK.
    Type(s->OriginalEditField, "Zeta");
    Type(s->PhoneticEditField, "zayta");
    s->AddPushButton->click();
    Type(s->OriginalEditField, " Gh\u00e9r ");
    Type(s->PhoneticEditField, "gair");
    s->AddPushButton->click();
    // The leading blank sorts " Ghér " first; both Zeta rows stay, the later one below.
    QCOMPARE(Rows(*s), (QStringList{" Gh\u00e9r =gair", "alpha=alfa", "Beta=bayta", "Zeta=zeeta", "Zeta=zayta"}));

    // Delete takes the clicked row; with none selected it takes nothing.
    ClickRow(s, 1, 0);
    // Row 1 is alpha; the first Delete removes it and leaves no row selected, so the second takes
    // nothing.
    s->DeletePushButton->click();
    s->DeletePushButton->click();
    QCOMPARE(Rows(*s), (QStringList{" Gh\u00e9r =gair", "Beta=bayta", "Zeta=zeeta", "Zeta=zayta"}));
    QVERIFY(s->OriginalEditField->text().isEmpty());

    // Turns Welcome off, Warnings on and speech itself off, so far only on the window's boxes.
    s->WelcomeSpeechCheckBox->click();
    s->WarningSpeechCheckBox->click();
    s->SpeechEnabledCheckBox->click();
    QVERIFY(f.w.Speech->Welcome);   // nothing reaches the record before OK
    s->OKPushButton->click();
    // OK closes the window; the wait allows for the pointer being cleared after the click returns.
    QTRY_VERIFY(!f.w.speechWin);

    const Speech_Stats &speech = *f.w.Speech;
    QVERIFY(!speech.Status && !speech.Welcome && speech.Friends && speech.Warnings && speech.Players);
    QCOMPARE(speech.Prefs, QString("44"));   // Friends 4, Warnings 8, Players 32 (disabled, kept)
    // Of the two Zeta rows only the later, zayta, reaches the record, kept in the list's order
    // after Beta.
    QCOMPARE(Entries(speech), (QStringList{" Gh\u00e9r =gair", "Beta=bayta", "Zeta=zayta"}));
    // The file keeps kDict's layout, with é written as its two UTF-8 bytes and the word's blanks
    // kept.
    QCOMPARE(Bytes(f.dictPath()),
             QByteArray("<?xml version=\"1.0\" ?>\r\n\r\n   <dict-file>\r\n\r\n"
                        "      <speak word=' Gh\xc3\xa9r ' like='gair'/>\r\n"
                        "      <speak word='Beta' like='bayta'/>\r\n"
                        "      <speak word='Zeta' like='zayta'/>\r\n"
                        "\r\n   </dict-file>\r\n"));
    // The lookup ignores case: lower-case zeta finds the Zeta entry.
    QCOMPARE(speech.ParseWord("zeta"), QString("zayta"));
}

void TestSpeechWin::addNeedsBothFields_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("phonetic");
    QTest::addColumn<bool>("added");
    QTest::newRow("only the word") << "Mars" << "" << false;
    QTest::newRow("only the phonetic version") << "" << "mahz" << false;
    // Only an empty field blocks Add; blanks alone are accepted.
    QTest::newRow("blanks count as filled") << " " << "  " << true;
}

void TestSpeechWin::addNeedsBothFields()
{
    QFETCH(QString, original);
    QFETCH(QString, phonetic);
    QFETCH(bool, added);
    Fixture f;
    SpeechWin *s = f.openSpeech();
    QVERIFY(s);
    Type(s->OriginalEditField, original);
    Type(s->PhoneticEditField, phonetic);
    s->AddPushButton->click();
    // Three entries from kDict, four once the pair is added.
    QCOMPARE(s->PronounceListBox->topLevelItemCount(), added ? 4 : 3);
    // A refused Add keeps the typed text; an accepted one empties both fields.
    QCOMPARE(s->OriginalEditField->text(), added ? QString() : original);
    QCOMPARE(s->PhoneticEditField->text(), added ? QString() : phonetic);
    // A missing field is refused without any message.
    QVERIFY(f.fakes.prompts->messages.isEmpty());
}

void TestSpeechWin::addRefusesTextsTheFileWouldCut_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("phonetic");
    // Each row carries one thing the file cannot hold, in the word or the phonetic version.
    QTest::newRow("apostrophe") << "O'Brien" << "oh brian";
    QTest::newRow("angle brackets") << "Mars" << "<mahz>";
    QTest::newRow("line feed pasted") << "Tau\nRidge" << "tow ridge";
    QTest::newRow("carriage return pasted") << "Tau" << "tow\r";
    // QChar(0) puts a NUL inside the string, which a plain C string literal could not carry.
    QTest::newRow("NUL pasted") << QString("Ta") + QChar(0) + "u" << "tow";
    QTest::newRow("ends in word=") << "sword=" << "sord";
}

// One message for every refusal, naming each thing the file cannot hold; nothing changes.
void TestSpeechWin::addRefusesTextsTheFileWouldCut()
{
    QFETCH(QString, word);
    QFETCH(QString, phonetic);
    Fixture f;
    SpeechWin *s = f.openSpeech();
    QVERIFY(s);
    // setText bypasses the test keyboard, so line ends and NUL reach the field.
    s->OriginalEditField->setText(word);   // as pasted
    s->PhoneticEditField->setText(phonetic);
    s->AddPushButton->click();
    QCOMPARE(s->OriginalEditField->text(), word);
    QCOMPARE(s->PhoneticEditField->text(), phonetic);
    QCOMPARE(s->PronounceListBox->topLevelItemCount(), 3);
    QCOMPARE(f.fakes.prompts->messages.size(), 1);
    const QString message = f.fakes.prompts->messages.first();
    // Whichever item the row holds, the single message must name all seven.
    for (const char *named : {"'", "<", ">", "line end", "NUL", "word=", "like="})
        QVERIFY2(message.contains(QLatin1String(named)), named);
    s->OKPushButton->click();
    // Nine line ends are six for the header and footer plus one per entry, so still three entries.
    QCOMPARE(Bytes(f.dictPath()).count('\n'), 9);   // still the three entries
}

void TestSpeechWin::speakItSpeaksWhateverThePreferences()
{
    Fixture f;
    // Speech is off in the record before opening, yet Speak It below still speaks.
    f.w.Speech->Status = false;
    SpeechWin *s = f.openSpeech();
    QVERIFY(s);
    QVERIFY(!s->SpeechEnabledCheckBox->isChecked());
    Type(s->OriginalEditField, "Tau Ridge");
    s->SpeakItPushButton->click();   // no phonetic version: nothing
    Type(s->PhoneticEditField, "tow &amp; ridge");
    // The phonetic text is spoken as typed; &amp; is not turned into &.
    s->SpeakItPushButton->click();
    Type(s->OriginalEditField, "");
    Type(s->PhoneticEditField, " ");
    // An empty word with a blank phonetic version is still spoken, so in these clicks only an
    // empty phonetic field stops Speak It.
    s->SpeakItPushButton->click();
    QCOMPARE(f.fakes.speaker->spoken,
             (QStringList{"Tau Ridge will be spoken as tow &amp; ridge", " will be spoken as  "}));
}

void TestSpeechWin::cancelAndCloseBoxKeepNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void TestSpeechWin::cancelAndCloseBoxKeepNothing()
{
    QFETCH(bool, closeBox);
    Fixture f;
    // Taken before opening, to show Cancel and the close box leave the record's pairs as they
    // were.
    const QStringList entries = Entries(*f.w.Speech);
    SpeechWin *s = f.openSpeech();
    QVERIFY(s);
    Type(s->OriginalEditField, "Mars");
    Type(s->PhoneticEditField, "mahz");
    s->AddPushButton->click();
    // After Mars is added the sorted rows are alpha, Mars, Tau Ridge, Zeta, so row 0 deleted is
    // alpha.
    ClickRow(s, 0, 0);
    s->DeletePushButton->click();
    s->SpeechEnabledCheckBox->click();
    s->LocationsSpeechCheckBox->click();
    if (closeBox)
        s->close();
    else
        s->CancelPushButton->click();
    QTRY_VERIFY(!f.w.speechWin);

    const Speech_Stats &speech = *f.w.Speech;
    QVERIFY(speech.Status && !speech.Locations);
    // Still 37: the Locations click did not reach Prefs.
    QCOMPARE(speech.Prefs, QString("37"));
    QCOMPARE(Entries(speech), entries);
    // Byte for byte the file written before start-up; nothing was rewritten.
    QCOMPARE(Bytes(f.dictPath()), kDict);

    // The next opening starts afresh from the record.
    s = f.openSpeech();
    QVERIFY(s);
    QCOMPARE(Rows(*s), (QStringList{"alpha=alfa", "Tau Ridge=tow ridge", "Zeta=zeeta"}));
    QVERIFY(s->SpeechEnabledCheckBox->isChecked());
}

void TestSpeechWin::returnAndEscapePressNoButton()
{
    Fixture f;
    SpeechWin *s = f.openSpeech();
    QVERIFY(s);
    // The window is made active so the key clicks go through it as a player's would.
    s->activateWindow();
    s->OriginalEditField->setFocus();
    // Return and Escape in the word field, then Escape with OK focused, must each leave the window
    // open.
    QTest::keyClick(s->OriginalEditField, Qt::Key_Return);
    QTest::keyClick(s->OriginalEditField, Qt::Key_Escape);
    s->OKPushButton->setFocus();
    QTest::keyClick(s, Qt::Key_Escape);
    // A short wait lets any queued close happen before the check.
    QTest::qWait(20);
    QVERIFY(f.w.speechWin && s->isVisible());
    // No button was pressed, so the file is unchanged.
    QCOMPARE(Bytes(f.dictPath()), kDict);
}

QTEST_MAIN(TestSpeechWin)
#include "tst_speechwin.moc"
