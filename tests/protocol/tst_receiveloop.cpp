// The connection, the line framing and the walk, against a scripted server on loopback.
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QLineEdit>

#include "protocol/LineFramer.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"

// Each private slot runs as one test, and a slot ending in _data fills the table of rows that the
// slot of the same name without the suffix runs once per row.
class TestReceiveLoop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framing_data();
    void framing();
    void framingCapsAnUnfinishedLine();
    void framingCutsOneLongReadInOrder();
    void findWithinLine_data();
    void findWithinLine();

    void connectedShowsCaptionAndSendsNothing();
    void linesSplitAtEveryByteArriveWhole();
    void completeLineIsHandledWhileNextIsUnfinished();
    void keepAliveAnsweredInTheSameWalk();
    void bytesArrivingWhileTheWalkWaitsAreWalkedByIt();
    void typingGoesOutWhileAFloodIsTaken();
    void blankLineReachesTheWalkAsBlank();
    void badInputNeverStopsTheClient_data();
    void badInputNeverStopsTheClient();
    void lostConnectionGoesOffline();
    void logOffClosesAndSaysSo();
    void failedConnectionIsReported();
    void reconnectClosesTheOldConnection();
};

using Chunks = QList<QByteArray>;

// Each row feeds its chunks in order to one framer. A CR, an LF or a CRLF each end a line, and
// every line comes out ending in a single '\r'. The pending column is the count of bytes still
// held after the last line end.
void TestReceiveLoop::framing_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qsizetype>("pending");

    QTest::newRow("crlf") << Chunks{"abc\r\n"} << QStringList{"abc\r"} << qsizetype(0);
    QTest::newRow("lone cr and lone lf") << Chunks{"one\rtwo\n"} << QStringList{"one\r", "two\r"} << qsizetype(0);
    QTest::newRow("no line end waits") << Chunks{"abc"} << QStringList{} << qsizetype(3);
    // The unfinished "abc" is kept and joined to the next read, so the line is "abcdef".
    QTest::newRow("tail joins next read") << Chunks{"abc", "def\r\n"} << QStringList{"abcdef\r"} << qsizetype(0);
    QTest::newRow("complete line goes before unfinished") << Chunks{"one\r\ntw"} << QStringList{"one\r"} << qsizetype(2);
    // The framer must remember that a read ended on CR: the LF starting the next read closes that
    // CRLF rather than making a blank line.
    QTest::newRow("crlf split across reads") << Chunks{"a\r", "\nb\r\n"} << QStringList{"a\r", "b\r"} << qsizetype(0);
    // A CR after a CR is a second line end, so it yields a blank line "\r".
    QTest::newRow("cr then cr across reads") << Chunks{"a\r", "\rb\n"} << QStringList{"a\r", "\r", "b\r"} << qsizetype(0);
    QTest::newRow("blank lines") << Chunks{"\r\n\r\n"} << QStringList{"\r", "\r"} << qsizetype(0);
    // Only an LF after a CR is swallowed. A CR after an LF starts a new line end.
    QTest::newRow("lf then cr is two ends") << Chunks{"a\n\r"} << QStringList{"a\r", "\r"} << qsizetype(0);
    QTest::newRow("byte by byte") << Chunks{"h", "i", "\r", "\n", "x", "\n"} << QStringList{"hi\r", "x\r"} << qsizetype(0);
    // Bytes become characters one for one as Latin-1, so 0xE9 stays one character.
    QTest::newRow("latin-1 bytes") << Chunks{"\xe9t\xe9\r\n"} << QStringList{QString::fromLatin1("\xe9t\xe9\r")} << qsizetype(0);
    // Both sides give an explicit length so the embedded nul is not taken as the end of the
    // string.
    QTest::newRow("nul byte kept") << Chunks{QByteArray("a\0b\n", 4)} << QStringList{QString(QLatin1String("a\0b\r", 4))} << qsizetype(0);
}

// The framer is fed one chunk at a time into the same output list, as separate socket reads would
// arrive.
void TestReceiveLoop::framing()
{
    QFETCH(Chunks, chunks);
    QFETCH(QStringList, lines);
    QFETCH(qsizetype, pending);
    LineFramer framer;
    QStringList out;
    for (const QByteArray &c : chunks)
        framer.feed(c, out);
    QCOMPARE(out, lines);
    QCOMPARE(framer.pending(), pending);
}

// The buffer holds kMaxLine + 10 'x' bytes with no line end, fed as the first 1000 bytes and then
// the rest. The framer cuts one line of exactly kMaxLine characters plus '\r'. The remaining 10
// bytes stay pending.
void TestReceiveLoop::framingCapsAnUnfinishedLine()
{
    LineFramer framer;
    QStringList out;
    const QByteArray big(LineFramer::kMaxLine + 10, 'x');
    framer.feed(big.left(1000), out);
    framer.feed(big.mid(1000), out);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.first().size(), LineFramer::kMaxLine + 1);
    QVERIFY(out.first().endsWith(QLatin1Char('\r')));
    QCOMPARE(framer.pending(), qsizetype(10));
}

// A single read three caps long must be cut three times. The pieces must come out in order, and
// only the 4 bytes of "tail" may stay pending.
void TestReceiveLoop::framingCutsOneLongReadInOrder()
{
    LineFramer framer;
    QStringList out;
    // Each piece starts with its own letter, so pieces out of place or repeated show.
    QByteArray big;
    for (char c : {'a', 'b', 'c'})
        big += QByteArray(LineFramer::kMaxLine, c);
    framer.feed(big + "tail", out);
    QCOMPARE(out.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(out.at(i), QString(LineFramer::kMaxLine, QLatin1Char('a' + i)) + QLatin1Char('\r'));
    QCOMPARE(framer.pending(), qsizetype(4));
    // The held tail is finished by a later read like any unfinished line.
    framer.feed("\n", out);
    QCOMPARE(out.last(), QStringLiteral("tail\r"));
}

// Matching ignores case. A pattern longer than the line never matches. An empty pattern matches a
// line with text but not an empty line.
void TestReceiveLoop::findWithinLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("found");
    QTest::newRow("inside") << "Enter your password:\r" << "password" << true;
    QTest::newRow("at end, cut short") << "pass" << "password" << false;
    QTest::newRow("empty pattern, text") << "x" << "" << true;
    QTest::newRow("empty line") << "" << "" << false;
    QTest::newRow("other case") << "LOGIN:" << "login" << true;
}

// The window must be opened through the fixture before FindWithinLine is called on it.
void TestReceiveLoop::findWithinLine()
{
    QFETCH(QString, line);
    QFETCH(QString, pattern);
    QFETCH(bool, found);
    MainWinFixture f;
    f.open();
    QCOMPARE(f.win->FindWithinLine(line, pattern), found);
}

void TestReceiveLoop::connectedShowsCaptionAndSendsNothing()
{
    MainWinFixture f;
    f.open();
    // A status set before connecting must survive the connect unchanged.
    f.win->status = 3;
    QVERIFY(f.connect());
    QTRY_COMPARE(f.win->StatusBevelButton1->text(), QStringLiteral("Connected"));
    QCOMPARE(f.win->InfoBevelButton->text(), QStringLiteral("Connected"));
    QCOMPARE(f.win->status, 3);
    // Once the server has settled, an empty receive buffer shows that connecting alone writes
    // nothing.
    ScriptedServer::settle();
    QCOMPARE(f.server->received(), QByteArray());
}

// A cut at every index from 1 to size-1 makes each byte a separate send. The main pane must still
// show three whole lines, each ending in "\n".
void TestReceiveLoop::linesSplitAtEveryByteArriveWhole()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    const QByteArray bytes = "Welcome to the game\r\nsecond line\rthird\n";
    QList<int> cuts;
    for (int i = 1; i < bytes.size(); ++i)
        cuts.append(i);
    f.server->sendSplit(bytes, cuts);
    QTRY_VERIFY(f.mainText().contains(QStringLiteral("third")));
    QCOMPARE(f.mainText(), QStringLiteral("Welcome to the game\nsecond line\nthird\n"));
    // An empty Lines queue and a cleared busy flag show the walk took every line and finished.
    QVERIFY(f.win->Lines.isEmpty());
    QVERIFY(!f.win->busy);
}

// "second without end" must not be shown until its line end arrives, even though it came in the
// same read as "first".
void TestReceiveLoop::completeLineIsHandledWhileNextIsUnfinished()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.server->send("first\r\nsecond without end");
    QTRY_VERIFY(f.mainText().contains(QStringLiteral("first")));
    ScriptedServer::settle();
    QVERIFY(!f.mainText().contains(QStringLiteral("second")));
    f.server->send(" now ended\r\n");
    QTRY_VERIFY(f.mainText().contains(QStringLiteral("second without end now ended")));
}

// Each "<s-no-op/>" line is answered with one "<c-no-op/>\r\n", and the text lines between them do
// not stop the answers.
void TestReceiveLoop::keepAliveAnsweredInTheSameWalk()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.server->send("text\r\n<s-no-op/>\r\nmore\r\n<s-no-op/>\r\n");
    QVERIFY(f.server->waitForReceived("<c-no-op/>\r\n<c-no-op/>\r\n"));
    QCOMPARE(f.server->received(), QByteArray("<c-no-op/>\r\n<c-no-op/>\r\n"));
    // Both answers are on their way as soon as the walk over that read returns.
    f.server->clearReceived();
    // ReceiveBytes is called directly, so right after it returns both 12-byte answers, 24 bytes in
    // all, must already be queued on the socket.
    f.win->ReceiveBytes("<s-no-op/>\r\ntext\r\n<s-no-op/>\r\n");
    QCOMPARE(f.win->TCPSocket1->bytesToWrite(), qint64(2 * 12));
    QVERIFY(f.server->waitForReceived("<c-no-op/>\r\n<c-no-op/>\r\n"));
    QCOMPARE(f.server->received(), QByteArray("<c-no-op/>\r\n<c-no-op/>\r\n"));
}

namespace {
// Speech that holds the walk in a nested event loop, the way a message box does.
struct WaitingSpeaker : FakeSpeaker {
    // The callback runs after each spoken text, while the walk that caused the speech is still
    // inside say.
    std::function<void()> whileWaiting;
    void say(const QString &text) override
    {
        FakeSpeaker::say(text);
        if (whileWaiting)
            whileWaiting();
    }
};
}

// Status 5 with Speech Status and Welcome set makes the handshake line produce a spoken welcome.
// During that speech the callback sends "after" plus a keep-alive and spins the event loop until
// the socket holds them.
void TestReceiveLoop::bytesArrivingWhileTheWalkWaitsAreWalkedByIt()
{
    MainWinFixture f;
    auto speaker = std::make_shared<WaitingSpeaker>();
    f.fakes.speaker = speaker;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    w.status = 5;
    w.Speech->Status = true;
    w.Speech->Welcome = true;
    speaker->whileWaiting = [&] {
        f.server->send("after\r\n<s-no-op/>\r\n");
        // QTRY_VERIFY runs a nested event loop, standing in for a message box, while the outer
        // walk is suspended.
        QTRY_VERIFY(w.TCPSocket1->bytesAvailable() > 0);
        ScriptedServer::settle(30);
    };
    // The handshake's answer starts a walk; the welcome waits while more arrives.
    f.server->send("<s-quillon>\r\nbefore\r\n");
    // The keep-alive answer arriving shows the bytes sent during the wait were walked.
    QVERIFY(f.server->waitForReceived("<c-no-op/>\r\n", 2000));
    // Exactly one spoken entry shows the welcome was not repeated when the walk went on.
    QCOMPARE(speaker->spoken, QStringList{QStringLiteral("Welcome to starmere two.")});
    // In arrival order, and nothing is left in the socket.
    QVERIFY(f.win->Lines.isEmpty());
    QCOMPARE(w.TCPSocket1->bytesAvailable(), qint64(0));
    const QString text = f.mainText();
    QVERIFY2(text.indexOf(QStringLiteral("before")) >= 0
                 && text.indexOf(QStringLiteral("before")) < text.indexOf(QStringLiteral("after")),
             qPrintable(text));
}

// About 4 MB of numbered lines make the flood. Both socket buffers are raised to 16 MiB so all of
// it fits on the connection.
void TestReceiveLoop::typingGoesOutWhileAFloodIsTaken()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    QByteArray flood;
    for (int i = 0; flood.size() < 4000000; ++i)
        flood += "flood line " + QByteArray::number(i) + "\r\n";
    // The whole flood waits on the connection before the client takes any of it, as
    // after a pause on a fast link.
    f.server->limitSendBuffer(16 << 20);
    f.win->TCPSocket1->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 << 20);
    f.server->send(flood + "last line\r\n");
    // qSleep blocks without processing events, so the flood builds up unread.
    QTest::qSleep(200);

    // The player types at the first turn of the event loop that shows the flood: the
    // command must leave before the flood's end is taken.
    bool typed = false, endShownWhenTyped = false;
    // A zero-interval timer fires on every turn of the event loop. Its first firing after any
    // flood line is shown types "look" once.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, f.win.get(), [&] {
        if (typed || !f.mainText().contains(QStringLiteral("flood line")))
            return;
        typed = true;
        // If "last line" were already shown at that moment, the whole flood would have been taken
        // in one turn with no chance to type.
        endShownWhenTyped = f.mainText().contains(QStringLiteral("last line"));
        QTest::keyClicks(f.win->InputEditField, QStringLiteral("look"));
        QTest::keyClick(f.win->InputEditField, Qt::Key_Return);
    });
    poll.start(0);
    QVERIFY(f.server->waitForReceived("look\r\n", 30000));
    QVERIFY(!endShownWhenTyped);
    // Scaled stretches the timeout, since showing the rest of the flood can take long.
    QTRY_VERIFY_WITH_TIMEOUT(f.mainText().contains(QStringLiteral("last line")), Scaled(30000));
}

void TestReceiveLoop::blankLineReachesTheWalkAsBlank()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.server->send("a\r\n\r\nb\r\n");
    QTRY_VERIFY(f.mainText().contains(QLatin1Char('b')));
    // The empty line between a and b must stay as an empty line in the main pane.
    QCOMPARE(f.mainText(), QStringLiteral("a\n\nb\n"));
}

// The random row comes from a linear congruential generator with a fixed seed, so the same 200000
// bytes are produced on every run. Each byte is the top eight bits of the state.
void TestReceiveLoop::badInputNeverStopsTheClient_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray random;
    quint32 seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        random.append(char(seed >> 24));
    }
    QTest::newRow("random bytes") << random;
    // 10 MiB with no line end drives the framer's cap over and over.
    QTest::newRow("10 MiB without a line end") << QByteArray(10 * 1024 * 1024, 'x');
    QTest::newRow("nul bytes") << QByteArray("\0\0<s-\0no-op/>\0\r\n\0", 18);
    QTest::newRow("lone brackets") << QByteArray("<\r\n>\r\n<>\r\n< >\r\n<<<>>>\r\n");
    QTest::newRow("unclosed quotes") << QByteArray("<s-new-loc name='Tau loc-num='12\r\n<s-default text=\"x\r\n");
}

void TestReceiveLoop::badInputNeverStopsTheClient()
{
    QFETCH(QByteArray, bytes);
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.server->send(bytes);
    ScriptedServer::settle(200);
    // The client still frames, walks and answers afterwards.
    f.server->clearReceived();
    // The leading CRLF ends whatever unfinished line the bad input left, so the keep-alive stands
    // on its own line.
    f.server->send("\r\n<s-no-op/>\r\n");
    // Ten megabyte lines reach the main pane first; that takes what the machine gives it.
    WaitUntil([&] { return f.server->received().contains("<c-no-op/>\r\n"); });
    // Held bytes must never exceed kMaxLine after any input.
    QVERIFY(f.win->Framer.pending() < LineFramer::kMaxLine + 1);
}

// Losing the connection must set status 18, mark both buttons Disconnected, and clear premiumprice
// and Cargo->capturejobs.
void TestReceiveLoop::lostConnectionGoesOffline()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.win->premiumprice = true;
    f.win->Cargo->capturejobs = true;
    f.server->closeClient();
    QTRY_COMPARE(f.win->status, 18);
    QCOMPARE(f.win->StatusBevelButton1->text(), QStringLiteral("Disconnected"));
    QCOMPARE(f.win->InfoBevelButton->text(), QStringLiteral("Disconnected"));
    QVERIFY(f.mainText().endsWith(QStringLiteral("Disconnected\n")));
    QVERIFY(!f.win->premiumprice);
    QVERIFY(!f.win->Cargo->capturejobs);
}

void TestReceiveLoop::logOffClosesAndSaysSo()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.win->_ConnectLogOff_Action();
    // Log-off sets status 18 at once, without waiting. The socket only reaches UnconnectedState
    // later, hence the QTRY_COMPARE below.
    QCOMPARE(f.win->status, 18);
    QCOMPARE(f.win->StatusBevelButton1->text(), QStringLiteral("Disconnected"));
    QCOMPARE(f.win->InfoBevelButton->text(), QStringLiteral("Disconnected"));
    QVERIFY(f.mainText().endsWith(QStringLiteral("Connection to Starmere II closed\n")));
    QTRY_COMPARE(f.win->TCPSocket1->state(), QAbstractSocket::UnconnectedState);
}

void TestReceiveLoop::failedConnectionIsReported()
{
    MainWinFixture f;
    f.open();
    // A port nothing listens on: take one from a server that is then closed.
    quint16 port;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block,
        // leaving that port with no listener.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    f.win->setServerForTesting(QStringLiteral("127.0.0.1"), port);
    f.win->status = 3;
    f.win->Connect();
    QTRY_COMPARE(f.win->status, 18);
    QCOMPARE(f.win->StatusBevelButton1->text(), QStringLiteral("Disconnected"));
    QVERIFY(f.mainText().contains(QStringLiteral("Unable to connect to Starmere II")));
}

// "half a line" is left unfinished on the first connection before Connect switches to the second
// server. The first server must then lose its client.
void TestReceiveLoop::reconnectClosesTheOldConnection()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.server->send("half a line");
    ScriptedServer::settle();
    ScriptedServer second;
    f.win->setServerForTesting(QStringLiteral("127.0.0.1"), second.port());
    f.win->Connect();
    QVERIFY(second.waitForClient());
    QTRY_VERIFY(!f.server->hasClient());
    // What the old connection left unfinished never joins the new one's first line.
    QTRY_COMPARE(f.win->TCPSocket1->state(), QAbstractSocket::ConnectedState);
    second.send("fresh\r\n");
    QTRY_VERIFY(f.mainText().contains(QStringLiteral("fresh")));
    // The old unfinished bytes must not appear anywhere in the main pane, not only in the first
    // new line.
    QVERIFY(!f.mainText().contains(QStringLiteral("half a line")));
}

QTEST_MAIN(TestReceiveLoop)
#include "tst_receiveloop.moc"
