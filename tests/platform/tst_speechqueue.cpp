// The client's own speech queue: every text reaches the engine, in order, and none is cut
// short; an engine that fails or never starts blocks nothing, and texts wait while the sound
// output is away. (The audio program's engine: tst_audioprogram.)
#include <QHash>
#include <QTest>
#include <limits>

#include "app/MainWin.h"
#include "audio/AudioBounds.h"
#include "platform/SpeechQueue.h"
#include "support/FakePlatform.h"
#include "support/Patience.h"

namespace {
// An engine that records what it is handed, and counts a text handed over while it speaks
// as a stop: Qt's engine cuts the old text short then.
struct FakeEngine : SpeechEngine {
    enum class Start { Later, AtOnce, ReadyFirst };
    Start start = Start::Later;
    State now = State::Ready;
    QStringList handed;
    QList<int> retries;   // what each hand-over said of the text's earlier failures
    int stops = 0;
    // Fails at once: a text given here fails as soon as it is handed over, as many times as
    // its count says (the way flite fails some texts), starting, failing and ready again
    // within the call.
    QHash<QString, int> failsAtOnce;

    State state() const override { return now; }
    void say(const QString &text, int retry) override
    {
        if (now == State::Speaking)
            ++stops;
        handed.append(text);
        retries.append(retry);
        if (failsAtOnce.value(text) > 0) {
            --failsAtOnce[text];
            report(State::Speaking);
            report(State::Failed);
            report(State::Ready);
            return;
        }
        awaiting = true;
        if (start == Start::AtOnce)
            report(State::Speaking);
        else if (start == Start::ReadyFirst)
            report(State::Ready);   // some engines repeat their state before they start
    }
    void report(State s)
    {
        now = s;
        if (stateChanged)
            stateChanged(s);
    }
    bool awaiting = false;   // the last text handed over is not failing and not yet spoken
    // Speaks each text the queue hands on, `count` of them, to its end; returns them.
    QStringList speak(int count)
    {
        QStringList whole;
        for (int i = 0; i < count; ++i) {
            if (!QTest::qWaitFor([this] { return awaiting; }, Scaled(5000)))
                break;
            awaiting = false;
            report(State::Speaking);
            report(State::Ready);
            whole.append(handed.constLast());
        }
        return whole;
    }
};

// Keeps a raw pointer to the engine the queue owns. The engine is passed over only where a
// test asks for it: a busy machine may hold the test longer than a short start limit between
// the hand-over and the fake engine's start.
struct Rig {
    static constexpr int kNeverPassedOver = std::numeric_limits<int>::max();
    explicit Rig(int startTimeoutMs = kNeverPassedOver)
        : queue(std::unique_ptr<SpeechEngine>(engine), startTimeoutMs, 100) {}
    FakeEngine *engine = new FakeEngine;
    SpeechQueue queue;
};

// The main window in game with speech on and every preference, speaking through the queue to
// a fake engine.
struct SpeakingWindow {
    static Platform withEngine(Platform p, FakeEngine *engine)
    {
        p.speaker = std::make_shared<SpeechQueue>(std::unique_ptr<SpeechEngine>(engine));
        return p;
    }
    FakeProgramFolder folder;
    FakePlatform fakes;
    FakeEngine *engine = new FakeEngine;
    MainWin w{withEngine(fakes.platform(folder.path()), engine)};
    SpeakingWindow()
    {
        w.Event_Open();
        w.status = 6;
        w.initxml = false;
        w.Speech->Status = w.Speech->Welcome = w.Speech->Locations = w.Speech->Warnings = true;
    }
};

const QStringList kAlerts{"Welcome to planet tow ridge.", "Attention please. gate open",
                          "You location is Dock.", "Warning, you are feeling hungry.",
                          "Warning, your stamina is dangerously lo"};
}

class TestSpeechQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fiveAlertsInOneWalkAreAllSpokenInOrder_data();
    void fiveAlertsInOneWalkAreAllSpokenInOrder();
    void aWalkOfAlertsReachesTheEngineInOrder();
    void textsArrivingWhileSpeakingWait();
    void aTextFailedUnderWayIsSaidAgain();
    void textsWaitWhileTheOutputIsAway();
    void textsFailedAtOnceAreHandedOnAgain_data();
    void textsFailedAtOnceAreHandedOnAgain();
    void aBurstWhileATannoyIsSpokenIsHeardWhole();
    void failedEngineLetsTextsGoUntilItComesBack();
    void noEngineSpeaksNothing();
    void engineThatNeverStartsIsPassedOver();
    void oldTextsAreLetGoOnlyWithoutAnOutput();
    void longTextsAreSpokenInPieces_data();
    void longTextsAreSpokenInPieces();
};

void TestSpeechQueue::fiveAlertsInOneWalkAreAllSpokenInOrder_data()
{
    QTest::addColumn<int>("start");
    QTest::newRow("engine starts later") << int(FakeEngine::Start::Later);
    QTest::newRow("engine starts within say") << int(FakeEngine::Start::AtOnce);
    QTest::newRow("engine reports Ready before starting") << int(FakeEngine::Start::ReadyFirst);
}

void TestSpeechQueue::fiveAlertsInOneWalkAreAllSpokenInOrder()
{
    QFETCH(int, start);
    Rig rig;
    rig.engine->start = FakeEngine::Start(start);
    const QStringList &alerts = kAlerts;
    for (const QString &a : alerts)
        rig.queue.say(a);
    QCOMPARE(rig.engine->handed.size(), 1);

    // The engine speaks each text to its end; only then does the next one reach it.
    for (int i = 0; i < alerts.size(); ++i) {
        QTRY_COMPARE(rig.engine->handed.size(), i + 1);
        if (rig.engine->now != SpeechEngine::State::Speaking)
            rig.engine->report(SpeechEngine::State::Speaking);
        QTest::qWait(1);
        QCOMPARE(rig.engine->handed.size(), i + 1);
        rig.engine->report(SpeechEngine::State::Ready);
    }
    QTest::qWait(1);
    QCOMPARE(rig.engine->handed, alerts);
    QCOMPARE(rig.engine->stops, 0);
    QCOMPARE(rig.queue.pending(), 0);
}

// The alerts of one walk of received lines, from the tag handlers through the main window's
// speaker to the engine.
void TestSpeechQueue::aWalkOfAlertsReachesTheEngineInOrder()
{
    SpeakingWindow sw;
    MainWin &w = sw.w;
    FakeEngine *engine = sw.engine;
    w.SpeechParam = 101;
    w.ReceiveBytes("<s-default>The tannoy;gate open</s-default>\r\n"
                   "<s-new-map name='Tau Ridge' system='Sol' owner='x'/>\r\n"
                   "<s-new-loc name='Dock' loc-num='5'/>\r\n"
                   "<s-player-stats stat='sta' max='100' cur='3'/>\r\n"
                   "<s-ship-stats stat='fuel' max='100' cur='0'/>\r\n");
    QCOMPARE(engine->handed.size(), 1);
    for (int i = 1; i < 6; ++i) {
        engine->report(SpeechEngine::State::Speaking);
        engine->report(SpeechEngine::State::Ready);
        QTRY_COMPARE(engine->handed.size(), qMin(i + 1, 6));
    }
    QCOMPARE(engine->handed, (QStringList{"Attention please. gate open", "Welcome to planet Tau Ridge.",
                                          "You location is Dock.", "Warning, you are feeling hungry.",
                                          "Warning, your stamina is dangerously lo",
                                          "Warning, your spaceship fuel status is critical."}));
    QCOMPARE(engine->stops, 0);
}

void TestSpeechQueue::textsArrivingWhileSpeakingWait()
{
    Rig rig;
    rig.queue.say("one");
    rig.engine->report(SpeechEngine::State::Speaking);
    rig.queue.say("two");
    rig.queue.say("   ");   // nothing to speak
    QCOMPARE(rig.engine->handed, QStringList{"one"});
    rig.engine->report(SpeechEngine::State::Ready);
    QTRY_COMPARE(rig.engine->handed, (QStringList{"one", "two"}));
    rig.engine->report(SpeechEngine::State::Speaking);
    rig.engine->report(SpeechEngine::State::Ready);
    rig.queue.say("three");   // an idle engine takes a text at once
    QCOMPARE(rig.engine->handed, (QStringList{"one", "two", "three"}));
    QCOMPARE(rig.engine->stops, 0);
}

// An error that ends a text under way (an audio program that died in it, or stopped
// answering) ends only that text: it is said again, whole, and the rest follow.
void TestSpeechQueue::aTextFailedUnderWayIsSaidAgain()
{
    Rig rig;
    const QStringList texts{"one", "two", "three", "four", "five", "six"};
    for (const QString &t : texts)
        rig.queue.say(t);
    for (int i = 0; i < texts.size() + 1; ++i) {
        QTRY_COMPARE(rig.engine->handed.size(), i + 1);
        rig.engine->report(SpeechEngine::State::Speaking);
        if (i == 2) {
            rig.engine->report(SpeechEngine::State::Failed);
            QVERIFY(!rig.queue.failed());
            QCOMPARE(rig.queue.pending(), 4);
        }
        rig.engine->report(SpeechEngine::State::Ready);
    }
    QTRY_COMPARE(rig.engine->handed, (QStringList{"one", "two", "three", "three", "four", "five", "six"}));
    QCOMPARE(rig.engine->retries, (QList<int>{0, 0, 0, 1, 0, 0, 0}));
    QCOMPARE(rig.engine->stops, 0);
    QCOMPARE(rig.queue.pending(), 0);
}

// No sound output (the audio server gone): the text handed over and every text after it
// wait, however long, and are spoken in order once the output is back.
void TestSpeechQueue::textsWaitWhileTheOutputIsAway()
{
    Rig rig;
    rig.queue.say("one");
    rig.engine->failsAtOnce.insert("two", 1);
    rig.queue.say("two");
    rig.engine->awaiting = false;   // not heard: the output went away
    rig.engine->report(SpeechEngine::State::Away);
    QCOMPARE(rig.queue.pending(), 2);
    for (int i = 0; i < 30; ++i)
        rig.queue.say(QStringLiteral("alert %1").arg(i));
    QTest::qWait(300);   // past the queue's limit for a recovery
    QCOMPARE(rig.engine->handed, QStringList{"one"});
    QCOMPARE(rig.queue.pending(), 32);
    QVERIFY(!rig.queue.failed());

    rig.engine->report(SpeechEngine::State::Ready);
    QStringList all{"one", "two"};
    for (int i = 0; i < 30; ++i)
        all.append(QStringLiteral("alert %1").arg(i));
    QCOMPARE(rig.engine->speak(all.size()), all);
    QCOMPARE(rig.engine->handed.mid(0, 3), (QStringList{"one", "one", "two"}));
    QCOMPARE(rig.engine->retries.mid(0, 4), (QList<int>{0, 0, 0, 1}));
    QTRY_VERIFY(rig.queue.idle());
}

void TestSpeechQueue::textsFailedAtOnceAreHandedOnAgain_data()
{
    QTest::addColumn<QList<int>>("fails");   // how many times each alert fails at once
    QTest::newRow("one fails once") << QList<int>{0, 1, 0, 0, 0};
    QTest::newRow("the first fails, others twice") << QList<int>{1, 0, 2, 0, 2};
    QTest::newRow("spoken at the last try") << QList<int>{0, 0, 0, AudioBounds::kTries - 1, 0};
    QTest::newRow("fails every try, the rest go on") << QList<int>{0, 99, 0, 1, 0};
}

void TestSpeechQueue::textsFailedAtOnceAreHandedOnAgain()
{
    QFETCH(QList<int>, fails);
    Rig rig;
    QStringList handed, whole;
    QList<int> retries;
    for (int i = 0; i < kAlerts.size(); ++i) {
        rig.engine->failsAtOnce.insert(kAlerts[i], fails[i]);
        const int tries = qMin(fails[i] + 1, AudioBounds::kTries);
        for (int t = 0; t < tries; ++t) {
            handed.append(kAlerts[i]);
            retries.append(t);
        }
        if (fails[i] < AudioBounds::kTries)
            whole.append(kAlerts[i]);
    }
    for (const QString &a : kAlerts)
        rig.queue.say(a);

    QCOMPARE(rig.engine->speak(whole.size()), whole);
    QTRY_VERIFY(rig.queue.idle());
    QCOMPARE(rig.engine->handed, handed);
    QCOMPARE(rig.engine->retries, retries);
    QCOMPARE(rig.engine->stops, 0);
    QVERIFY(!rig.queue.failed());
}

// A long tannoy, and while it is spoken two more and a stamina drop in one read: the texts
// that the engine fails at once are still heard, each once, in order.
void TestSpeechQueue::aBurstWhileATannoyIsSpokenIsHeardWhole()
{
    SpeakingWindow sw;
    MainWin &w = sw.w;
    FakeEngine *engine = sw.engine;
    const QStringList heard{"Attention please. The shuttle to Tau Ridge leaves in ten minutes.",
                            "Attention please. Gate two is now open.",
                            "Attention please. The bar closes at midnight.",
                            "Warning, you are feeling hungry.",
                            "Warning, your stamina is dangerously lo"};
    for (const int i : {1, 3, 4})
        engine->failsAtOnce.insert(heard[i], 1);

    w.ReceiveBytes("<s-default>The tannoy;The shuttle to Tau Ridge leaves in ten minutes.</s-default>\r\n");
    QVERIFY(engine->awaiting);
    engine->awaiting = false;
    engine->report(SpeechEngine::State::Speaking);
    w.ReceiveBytes("<s-default>The tannoy;Gate two is now open.</s-default>\r\n"
                   "<s-default>The tannoy;The bar closes at midnight.</s-default>\r\n"
                   "<s-player-stats stat='sta' max='100' cur='3'/>\r\n");
    engine->report(SpeechEngine::State::Ready);
    QCOMPARE(QStringList{heard.first()} + engine->speak(4), heard);
    QCOMPARE(engine->handed.size(), 8);
    QCOMPARE(engine->stops, 0);
}

void TestSpeechQueue::failedEngineLetsTextsGoUntilItComesBack()
{
    Rig rig;
    rig.queue.say("one");
    rig.queue.say("two");
    rig.engine->report(SpeechEngine::State::Failed);   // no audio device: it stays in error
    QTRY_VERIFY(rig.queue.failed());
    QCOMPARE(rig.queue.pending(), 0);
    for (int i = 0; i < 30; ++i) {
        rig.queue.say(QStringLiteral("alert %1").arg(i));
        QCOMPARE(rig.queue.pending(), 0);
    }
    QCOMPARE(rig.engine->handed, QStringList{"one"});

    rig.engine->report(SpeechEngine::State::Ready);
    QVERIFY(!rig.queue.failed());
    rig.queue.say("back");
    QCOMPARE(rig.engine->handed, (QStringList{"one", "back"}));
}

void TestSpeechQueue::noEngineSpeaksNothing()
{
    SpeechQueue none(nullptr);
    none.say("hello");
    QVERIFY(none.failed());
    QCOMPARE(none.pending(), 0);

    auto *broken = new FakeEngine;
    broken->now = SpeechEngine::State::Failed;
    SpeechQueue failing{std::unique_ptr<SpeechEngine>(broken)};
    failing.say("hello");
    QVERIFY(broken->handed.isEmpty());
    QCOMPARE(failing.pending(), 0);
}

void TestSpeechQueue::engineThatNeverStartsIsPassedOver()
{
    Rig rig(100);
    rig.queue.say("one");
    rig.queue.say("two");
    // The engine stays Ready and silent: after the start timeout the next text goes.
    QTRY_COMPARE(rig.engine->handed, (QStringList{"one", "two"}));
    QCOMPARE(rig.queue.pending(), 0);
}

// An alert belongs to its moment: one that waited more than a minute for an output is let
// go, but never one that waited behind speech being heard, however long.
void TestSpeechQueue::oldTextsAreLetGoOnlyWithoutAnOutput()
{
    Rig rig;
    qint64 now = 0;
    rig.queue.setClock([&] { return now; });
    rig.queue.say("a long text");
    rig.engine->awaiting = false;
    rig.engine->report(SpeechEngine::State::Speaking);
    rig.queue.say("behind it");
    now += 10 * 60000;
    rig.engine->report(SpeechEngine::State::Ready);
    QCOMPARE(rig.engine->speak(1), QStringList{"behind it"});
    QTRY_VERIFY(rig.queue.idle());

    // The output goes away under a text; it and a later one wait, each for its minute.
    rig.queue.say("under way");
    rig.engine->awaiting = false;
    rig.engine->report(SpeechEngine::State::Away);
    now += 30000;
    rig.queue.say("half a minute later");
    now += AudioBounds::kMostWaitForServerMs - 30000 + 1;
    rig.engine->report(SpeechEngine::State::Ready);
    QCOMPARE(rig.engine->speak(1), QStringList{"half a minute later"});
    QTRY_VERIFY(rig.queue.idle());
    QCOMPARE(rig.engine->handed, (QStringList{"a long text", "behind it", "under way", "half a minute later"}));
}

void TestSpeechQueue::longTextsAreSpokenInPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atSentences");   // every piece but the last ends a sentence
    const QString sentence = "The shuttle to Tau Ridge leaves from the space port in ten minutes! ";
    QTest::newRow("one piece, as it came") << QString("  Gate two is now open.  ") << false;
    QTest::newRow("exactly a piece") << QString(AudioBounds::kMostPerPiece, u'a') << false;
    QTest::newRow("sentences, 10,000 characters") << sentence.repeated(150) << true;
    QTest::newRow("a megabyte") << sentence.repeated(1 << 20 / sentence.size()) << true;
    QTest::newRow("words, no sentence end") << QString("word ").repeated(3000) << false;
    QTest::newRow("one endless word") << QString(9000, u'x') << false;
    QTest::newRow("characters beyond the basic plane")
        << QString::fromUtf8("\xF0\x9F\x9A\x80").repeated(2500) << false;
    QTest::newRow("lines") << QString("Line of the log\n").repeated(500) << false;
}

void TestSpeechQueue::longTextsAreSpokenInPieces()
{
    QFETCH(QString, text);
    QFETCH(bool, atSentences);
    const QStringList pieces = SpeechQueue::Pieces(text);
    if (text.size() <= AudioBounds::kMostPerPiece) {
        QCOMPARE(pieces, QStringList{text});
        return;
    }
    // The pieces are the text's start, in order, nothing left out between them but the
    // spaces at the cuts, and none cut inside a character or a word that has an end.
    QString spoken;
    qsizetype at = 0;
    for (const QString &piece : pieces) {
        QVERIFY(!piece.isEmpty());
        QVERIFY2(piece.size() <= AudioBounds::kMostPerPiece, qPrintable(QString::number(piece.size())));
        QVERIFY(!piece.front().isLowSurrogate() && !piece.back().isHighSurrogate());
        while (text.at(at).isSpace())
            ++at;
        QCOMPARE(text.mid(at, piece.size()), piece);
        at += piece.size();
        QVERIFY(at == text.size() || text.at(at).isSpace() || !text.contains(u' '));
        spoken += piece;
        if (atSentences && piece != pieces.last())
            QVERIFY2(piece.endsWith(u'!'), qPrintable(piece.right(20)));
    }
    QVERIFY(spoken.size() <= AudioBounds::kMostSpoken);
    // Speech of the text stops within its first kMostSpoken characters, not far short of them.
    QVERIFY(at <= AudioBounds::kMostSpoken);
    QVERIFY(at > AudioBounds::kMostSpoken * 3 / 4);
}

QTEST_MAIN(TestSpeechQueue)
#include "tst_speechqueue.moc"
