// The real two-button confirmation dialog: its caution icon, its two buttons with the verb
// button as the default, plain text, and which ways of dismissing it count as the verb.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/QtPlatform.h"

#include <functional>

class TestPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void doDontDialog_data();
    void doDontDialog();
    void noticeWaitsWithoutHoldingUp();
    void noticesStayFew();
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

// The texts of the notices up on the screen, in order.
static QStringList ShownNotices()
{
    QStringList texts;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(top); b && b->isVisible())
            texts << b->text();
    texts.sort();
    return texts;
}

void TestPrompts::noticesStayFew()
{
    // A server that provokes the same message at every planet, then a new text each time.
    const QString unsaved = QStringLiteral("Error - Map not saved");
    const auto keptAside = [](int i) { return QStringLiteral("The map file \"p%1.xml\" could not be read.").arg(i); };
    QtPrompts prompts;
    for (int i = 0; i < 1000; ++i)
        prompts.notice(unsaved);
    for (int i = 0; i < 1000; ++i)
        prompts.notice(keptAside(i));
    QCOMPARE(ShownNotices(), QStringList({unsaved, keptAside(0), keptAside(1), keptAside(2)}));

    // Once the player has pressed OK on it, the message shows again when it happens again.
    QMessageBox *box = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(top); b && b->isVisible() && b->text() == unsaved)
            box = b;
    QVERIFY(box);
    box->button(QMessageBox::Ok)->click();
    QCOMPARE(ShownNotices(), QStringList({keptAside(0), keptAside(1), keptAside(2)}));
    prompts.notice(unsaved);
    prompts.notice(unsaved);
    QCOMPARE(ShownNotices(), QStringList({unsaved, keptAside(0), keptAside(1), keptAside(2)}));
}

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
