// The real two-button confirmation dialog: its caution icon, its two buttons with the verb
// button as the default, plain text, and which ways of dismissing it count as the verb.
#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "platform/NoticeBox.h"
#include "platform/QtPlatform.h"

#include <algorithm>
#include <functional>

class TestPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void doDontDialog_data();
    void doDontDialog();
    void noticeWaitsWithoutHoldingUp();
    void noticesStayFew();
    void everyTextIsToldOnce_data();
    void everyTextIsToldOnce();
    void noticesStandApartWithoutTheKeyboard();
    void noticeStaysWholeAsTextsJoin();
    void noticeStandsClearOfThePlayersWindow();
    void noticeSpot_data();
    void noticeSpot();
    void toldMessageComesFirst();
};

void TestPrompts::doDontDialog_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("dismissal");
    QTest::addColumn<bool>("result");
    const QString mapColour = QStringLiteral("Set map color to match the background color?");
    QTest::newRow("verb button") << mapColour << "Set" << "verb" << true;
    QTest::newRow("don't button") << mapColour << "Set" << "dont" << false;
    QTest::newRow("return picks the default") << mapColour << "Set" << "return" << true;
    QTest::newRow("escape") << mapColour << "Set" << "escape" << false;
    QTest::newRow("closed") << mapColour << "Set" << "close" << false;
    QTest::newRow("markup stays text") << "Delete <b>this</b> &amp; that?" << "Delete" << "verb" << true;
}

void TestPrompts::doDontDialog()
{
    QFETCH(QString, message);
    QFETCH(QString, verb);
    QFETCH(QString, dismissal);
    QFETCH(bool, result);

    bool inspected = false;
    // The dialog is modal: look at it and dismiss it from inside its own event loop.
    std::function<void()> answer = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, answer);
            return;
        }
        inspected = true;
        const QList<QAbstractButton *> buttons = box->buttons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->text(), message);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY(box->informativeText().isEmpty());
        QVERIFY(box->detailedText().isEmpty());
        QPushButton *verbButton = box->defaultButton();
        QVERIFY(verbButton);
        QCOMPARE(verbButton->text(), verb);
        QAbstractButton *dontButton = buttons.at(0) == verbButton ? buttons.at(1) : buttons.at(0);
        QCOMPARE(dontButton->text(), QStringLiteral("Don't ") + verb);
        QVERIFY(!box->button(QMessageBox::Cancel));

        if (dismissal == QLatin1String("verb"))
            verbButton->click();
        else if (dismissal == QLatin1String("dont"))
            dontButton->click();
        else if (dismissal == QLatin1String("return"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (dismissal == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    };
    QTimer::singleShot(0, answer);
    // A failed check inside leaves the dialog up: make sure it goes, whatever happened.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(5000);

    QtPrompts prompts;
    const bool answered = prompts.doDont(message, verb);
    QVERIFY(inspected);
    QCOMPARE(answered, result);
}

void TestPrompts::noticeWaitsWithoutHoldingUp()
{
    const QString text = QStringLiteral("Error - Map not saved <b>now</b>");
    QtPrompts prompts;
    prompts.notice(text);
    // Back at once, with the box up and blocking no window.
    QMessageBox *box = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(top); b && b->isVisible())
            box = b;
    QVERIFY(box);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QVERIFY(!QApplication::activeModalWidget());
    // OK takes it away.
    QPointer<QMessageBox> shown(box);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(shown.isNull());
}

// The notices up on the screen.
static QList<QMessageBox *> ShownBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(top); b && b->isVisible())
            boxes << b;
    return boxes;
}

// The texts of the notices up on the screen, in order.
static QStringList ShownNotices()
{
    QStringList texts;
    for (QMessageBox *b : ShownBoxes())
        texts << b->text();
    texts.sort();
    return texts;
}

void TestPrompts::noticesStayFew()
{
    // A server that provokes the same message at every planet: one box, and once the player
    // has pressed OK on it, the message shows again when it happens again.
    const QString unsaved = QStringLiteral("Error - Map not saved");
    QtPrompts prompts;
    for (int i = 0; i < 1000; ++i)
        prompts.notice(unsaved);
    QCOMPARE(ShownNotices(), QStringList{unsaved});
    QPointer<QMessageBox> box = ShownBoxes().value(0);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(box.isNull());
    QVERIFY(ShownNotices().isEmpty());
    prompts.notice(unsaved);
    prompts.notice(unsaved);
    QCOMPARE(ShownNotices(), QStringList{unsaved});
}

void TestPrompts::everyTextIsToldOnce_data()
{
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("mostBoxes");   // boxes opened from first to last, in all
    QTest::addColumn<bool>("allTold");
    // Six planets' map files kept aside, visited in turn.
    QTest::newRow("six") << 6 << 4 << true;
    QTest::newRow("more than the open boxes hold") << 60 << 9 << true;
    // A flood of distinct texts: the boxes stay few and readable, and the player is told
    // how many were not shown.
    QTest::newRow("flood") << 5000 << QtPrompts::kMostNotices + QtPrompts::kMostWaiting / QtPrompts::kMostTextsPerNotice
                           << false;
}

// Texts that come while four notices are open are not lost: the newest box takes them, and
// what it has no room for follows as boxes are dismissed. A text is told once, whether it
// comes again while it is shown or while it waits.
void TestPrompts::everyTextIsToldOnce()
{
    QFETCH(int, texts);
    QFETCH(int, mostBoxes);
    QFETCH(bool, allTold);
    const auto keptAside = [](int i) {
        return QStringLiteral("The map file \"p%1.xml\" could not be read. It has been kept as "
                              "\"p%1.xml.unreadable\" and a new map is started.").arg(i);
    };
    QtPrompts prompts;
    QStringList sent;
    for (int i = 0; i < texts; ++i) {
        sent << keptAside(i);
        prompts.notice(keptAside(i));
        prompts.notice(keptAside(i / 2));
    }

    // The player presses OK on one box after another, whichever is up.
    QStringList told;
    int boxes = 0;
    QSet<QMessageBox *> seen;
    qsizetype untold = 0;
    const QRegularExpression notShown(QStringLiteral("^(\\d+) more messages? came meanwhile and (?:is|are) not shown\\.$"));
    while (!ShownBoxes().isEmpty()) {
        const QList<QMessageBox *> up = ShownBoxes();
        QVERIFY2(up.size() <= QtPrompts::kMostNotices, qPrintable(QString::number(up.size())));
        for (QMessageBox *b : up) {
            if (seen.contains(b))
                continue;
            seen.insert(b);
            ++boxes;
        }
        QPointer<QMessageBox> box = up.first();
        QStringList parts = box->text().split(QStringLiteral("\n\n"));
        if (const auto match = notShown.match(parts.last()); match.hasMatch()) {
            untold += match.captured(1).toLongLong();
            parts.removeLast();
        }
        QVERIFY2(parts.size() <= QtPrompts::kMostTextsPerNotice, qPrintable(QString::number(parts.size())));
        told << parts;
        seen.remove(box.data());
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(box.isNull());
    }
    QVERIFY2(boxes <= mostBoxes, qPrintable(QString::number(boxes)));
    // Each text once, none made up.
    QCOMPARE(QSet<QString>(told.begin(), told.end()).size(), told.size());
    for (const QString &text : std::as_const(told))
        QVERIFY(sent.contains(text));
    if (allTold) {
        QCOMPARE(untold, 0);
        QCOMPARE(told.size(), sent.size());
    } else {
        // The first ones, as many as the boxes and the wait hold; the count covers the rest,
        // each distinct text once, however often it came.
        const QStringList first = sent.mid(0, QtPrompts::kMostNotices - 1 + QtPrompts::kMostTextsPerNotice + QtPrompts::kMostWaiting);
        QCOMPARE(QSet<QString>(told.begin(), told.end()), QSet<QString>(first.begin(), first.end()));
        QCOMPARE(told.size() + untold, sent.size());
    }
}

// Open notices stand a step apart, down and to the right, on the screen; none takes the
// keyboard until the player clicks into it. One dismissed leaves its place to the next.
void TestPrompts::noticesStandApartWithoutTheKeyboard()
{
    QtPrompts prompts;
    for (int i = 0; i < QtPrompts::kMostNotices; ++i)
        prompts.notice(QStringLiteral("Notice %1").arg(i));
    const QList<QMessageBox *> boxes = ShownBoxes();
    QCOMPARE(boxes.size(), QtPrompts::kMostNotices);
    QList<QPoint> places;
    for (QMessageBox *b : boxes) {
        places << b->pos();
        QVERIFY(b->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(b->screen()->availableGeometry().contains(b->frameGeometry().topLeft()));
    }
    std::sort(places.begin(), places.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    for (qsizetype i = 1; i < places.size(); ++i) {
        const QPoint step = places.at(i) - places.at(i - 1);
        QVERIFY2(step.x() > 0 && step.y() > 0, qPrintable(QStringLiteral("%1, %2").arg(step.x()).arg(step.y())));
    }

    // The second one dismissed: the next notice takes its place, not one already taken.
    QMessageBox *second = nullptr;
    for (QMessageBox *b : boxes)
        if (b->text() == QLatin1String("Notice 1"))
            second = b;
    QVERIFY(second);
    const QPoint secondPlace = second->pos();
    QPointer<QMessageBox> gone(second);
    second->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(gone.isNull());
    prompts.notice(QStringLiteral("Notice 4"));
    QMessageBox *next = nullptr;
    for (QMessageBox *b : ShownBoxes())
        if (b->text() == QLatin1String("Notice 4"))
            next = b;
    QVERIFY(next);
    QCOMPARE(next->pos(), secondPlace);

    // A click gives it the keyboard.
    QTest::mouseClick(next->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!next->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

// The newest of four notices takes the texts that come after them, up to ten: as it grows it
// stays whole on the screen, frame, last text and OK, its text scrolling once the screen
// has no more room; the player still copies all of it.
void TestPrompts::noticeStaysWholeAsTextsJoin()
{
    const auto text = [](int i) {
        return QStringLiteral("Text %1: the map file of this planet could not be read. It has been kept aside "
                              "under another name and a new map is started; ").arg(i).repeated(6);
    };
    QtPrompts prompts;
    for (int i = 0; i < QtPrompts::kMostNotices; ++i)
        prompts.notice(text(i));
    NoticeBox *newest = nullptr;
    for (QMessageBox *b : ShownBoxes())
        if (b->text() == text(QtPrompts::kMostNotices - 1))
            newest = qobject_cast<NoticeBox *>(b);
    QVERIFY(newest);
    const QRect room = newest->screen()->availableGeometry();
    for (int i = QtPrompts::kMostNotices; i < QtPrompts::kMostNotices + QtPrompts::kMostTextsPerNotice - 1; ++i) {
        prompts.notice(text(i));
        QVERIFY(newest->text().endsWith(text(i)));
        QVERIFY2(room.contains(newest->frameGeometry()), qPrintable(QStringLiteral("with text %1").arg(i)));
        QAbstractButton *ok = newest->button(QMessageBox::Ok);
        QVERIFY(room.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    }
    QVERIFY2(newest->scrolls(), "ten texts fit the test's screen: make them longer");
    auto *label = newest->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);

    // What the player copies: every text it holds.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget *keyboard = newest->focusWidget() ? newest->focusWidget() : newest;
    QTest::keyClick(keyboard, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keyboard, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    for (int i = QtPrompts::kMostNotices - 1; i < QtPrompts::kMostNotices + QtPrompts::kMostTextsPerNotice - 1; ++i)
        QVERIFY2(copied.contains(text(i)), qPrintable(copied));
}

// A window of the player's open in the middle of the screen: the notices that arrive stand
// clear of it, still apart from each other.
void TestPrompts::noticeStandsClearOfThePlayersWindow()
{
    QWidget window(nullptr, Qt::Tool);
    window.setWindowTitle(QStringLiteral("Speech Preferences"));
    const QRect room = window.screen()->availableGeometry();
    window.resize(room.width() / 3, room.height() / 2);
    window.move(room.center() - QPoint(window.width() / 2, window.height() / 2));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtPrompts prompts;
    for (int i = 0; i < QtPrompts::kMostNotices; ++i)
        prompts.notice(QStringLiteral("Notice %1").arg(i));
    QSet<QPoint> places;
    for (QMessageBox *b : ShownBoxes()) {
        QVERIFY2(!b->frameGeometry().intersects(window.frameGeometry()), qPrintable(b->text()));
        QVERIFY(room.contains(b->frameGeometry()));
        places.insert(b->pos());
    }
    QCOMPARE(places.size(), QtPrompts::kMostNotices);
}

void TestPrompts::noticeSpot_data()
{
    QTest::addColumn<QList<QRect>>("windows");
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("clear");   // a place clear of them all exists
    const QRect room(0, 0, 1024, 768);
    const QRect middle(312, 184, 400, 400);
    QTest::newRow("none") << QList<QRect>{} << 0 << true;
    QTest::newRow("one in the middle") << QList<QRect>{middle} << 0 << true;
    QTest::newRow("one in the middle, the fourth notice") << QList<QRect>{middle} << 3 << true;
    QTest::newRow("one across the middle") << QList<QRect>{QRect(0, 300, 1024, 300)} << 1 << true;
    QTest::newRow("one a little off the middle") << QList<QRect>{middle.translated(150, 60)} << 0 << true;
    QTest::newRow("four overlapping")
        << QList<QRect>{QRect(400, 250, 250, 200), QRect(350, 300, 250, 200), QRect(450, 500, 200, 150)} << 2 << true;
    QTest::newRow("the whole screen") << QList<QRect>{room} << 0 << false;
    QTest::newRow("beyond the screen") << QList<QRect>{QRect(-50, -50, 1200, 900)} << 2 << false;
}

// Wherever the player's windows stand, a notice stands on the screen, clear of them where
// there is a clear place, at its own place where there is none.
void TestPrompts::noticeSpot()
{
    QFETCH(QList<QRect>, windows);
    QFETCH(int, place);
    QFETCH(bool, clear);
    const QRect room(0, 0, 1024, 768);
    const QSize frame(420, 180);
    const QPoint wanted(room.center().x() - frame.width() / 2 + 24 * place, room.center().y() + 72 + 24 * place);
    const QPoint at = NoticeSpot(room, frame, wanted, windows, place, 24);
    const QRect box(at, frame);
    QVERIFY(room.contains(box));
    const bool covers = std::any_of(windows.begin(), windows.end(), [&](const QRect &w) { return w.intersects(box); });
    QCOMPARE(!covers, clear);
    if (windows.isEmpty() || !clear)
        QCOMPARE(at, wanted);
    // The next notice stands apart from this one.
    if (clear && place < QtPrompts::kMostNotices - 1)
        QVERIFY(NoticeSpot(room, frame, wanted + QPoint(24, 24), windows, place + 1, 24) != at);
}

// The player's own message raised with server text: in front, modal, yet back at once.
void TestPrompts::toldMessageComesFirst()
{
    const QString text = QStringLiteral("Password incorrect, please try again");
    QtPrompts prompts;
    prompts.tell(text);
    QMessageBox *box = nullptr;
    for (QMessageBox *b : ShownBoxes())
        if (b->text() == text)
            box = b;
    QVERIFY(box);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(QApplication::activeModalWidget(), box);
    // Answered from outside, as a signal ending the run answers it.
    prompts.stopWaiting();
    QTRY_VERIFY(!box->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
