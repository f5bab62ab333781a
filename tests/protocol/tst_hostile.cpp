// A hostile game server: one session of everything a server can send to hurt a client
// (names that look like paths in every tag that names a file, numbers out of range or not
// numbers at all, NUL bytes, tags and descriptions that never end, 10 MiB lines, floods of
// 200,000 lines, maps that raise a message). After each burst the client must still answer
// a keep-alive promptly, with the program's own message boxes waiting unanswered, and at the
// end no file outside the data folder has been created, changed or removed.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "platform/QtPlatform.h"
#include "settings/AlertOptions.h"

#include "support/LongText.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"
#include "support/ReplaySession.h"

namespace {

constexpr qsizetype kMiB = 1024 * 1024;
// The floods' length. The sanitizer build runs the client several times slower; a
// quarter of the lines still makes every walk long, within the suite's time limit.
constexpr int kFloodLines = kSanitized ? 50000 : 200000;
// How soon a keep-alive after a burst must be answered: 2 s in the real build on an idle
// machine, as many times longer as the sanitizers and the machine's load make the walk. A
// message box that stopped the walk would hold the answer until the "player" closes it,
// later still.
qint64 AnswerBoundMs()
{
    return Scaled(2000);
}

// Every file under root with its size and a digest of its bytes, by relative path;
// directories are listed too, so one made or removed shows.
QMap<QString, QByteArray> Listing(const QString &root, const QString &skipped = QString())
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = base.relativeFilePath(path);
        if (!skipped.isEmpty() && (rel == skipped || rel.startsWith(skipped + QLatin1Char('/'))))
            continue;
        const QFileInfo info(path);
        QByteArray entry = info.isDir() ? QByteArray("dir") : QByteArray::number(info.size());
        if (info.isFile()) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                entry += ' ' + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
        }
        out.insert(rel, entry);
    }
    return out;
}

// Every byte of a literal, NULs included.
template <qsizetype N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QByteArray Lines(const QList<QByteArray> &lines)
{
    QByteArray all;
    for (const QByteArray &l : lines)
        all += l + "\r\n";
    return all;
}

struct Burst {
    QByteArray name;
    QByteArray bytes;
};

// Names a server could give that look like paths; `outside` is a folder beside the
// program folder, reached both by a climb out of the data folder and by its full path.
QList<QByteArray> PathLikeNames(const QByteArray &outside, const QByteArray &outsideName)
{
    return {
        "../bait", "../../bait", "../../../" + outsideName + "/bait", "../../../../../../../../tmp/bait",
        outside + "/bait", outside + "/", "/", "..", ".", "", " ", "a/b", "a\\b", "..\\..\\bait",
        "C:\\bait", "C:bait", "~/bait", "sub/../../bait", "%2e%2e%2fbait", "bait\x01", "bait\tx",
        Bytes("bait\0x"), "bait.xml/..", ".bait", "bait.", "con", "nul", "aux.bmp",
        Repeated("../", 30000) + "bait", QByteArray(300, 'n'),
    };
}

QList<QByteArray> FileNamingTags(const QByteArray &name)
{
    return {
        "<s-new-map system='" + name + "' name='" + name + "' owner='" + name + "'/>",
        "<s-new-loc name='" + name + "' loc-num='7' n='1'>" + name + "</s-new-loc>",
        "<s-sound name='" + name + "'/>",
        "<s-player-stats name='" + name + "' rank='" + name + "' stat='cash' amount='1'/>",
        "<s-ship-stats class='" + name + "' stat='fuel' max='100' cur='50'/>",
        "<s-examine-start name='" + name + "' rank='" + name + "'/>",
        "<s-examine>" + name + "</s-examine>",
        "<s-spynet-start name='" + name + "' rank='" + name + "'/>",
        "<s-spynet>" + name + "</s-spynet>",
        "<s-tb name='" + name + "'>" + name + "</s-tb>",
        "<s-exchange name='" + name + "'/>",
        "<s-exch-sell name='" + name + "' stock='5' price='9'/>",
        "<s-exch-buy name='" + name + "' price='9'/>",
        "<s-add-player name='" + name + "' rank='1'/>",
        "<s-remove-player name='" + name + "'/>",
        "<s-contents name='" + name + "'>" + name + "</s-contents>",
        "<s-remove-contents name='" + name + "'/>",
        "<s-add-factory output='" + name + "'/>",
        "<s-delete-factory output='" + name + "'/>",
        "<s-default>" + name + "</s-default>",
    };
}

QList<QByteArray> BadNumbers()
{
    return {"-1", "0", "4095", "4096", "-4096", "2147483647", "2147483648", "-2147483649",
            "99999999999999999999999999", "1e308", "1e309", "-1e309", "nan", "NaN", "inf", "-inf",
            "0x10", "010", "1.5", "-0", "+5", " 12", "12 ", "1,000", "abc", "", "\xef\xbc\x91",
            "\xb9", Bytes("1\0" "2"), Repeated("9", 100000)};
}

QList<QByteArray> NumericTags(const QByteArray &v)
{
    QList<QByteArray> out = {
        "<s-new-loc name='Gate' loc-num='" + v + "' n='" + v + "' e='" + v + "' u='" + v + "'>Gate.</s-new-loc>",
        "<s-exch-sell name='Ore' stock='" + v + "' price='" + v + "'/>",
        "<s-exch-buy name='Ore' price='" + v + "'/>",
        "<s-map-info economy='" + v + "' workers='" + v + "' yard='" + v + "' fleet='" + v + "'/>",
        "<s-update-workers workers='" + v + "'/>",
        "<s-add-player name='P" + v + "' rank='" + v + "'/>",
    };
    for (const char *stat : {"sta", "str", "dex", "int", "cash", "loan", "hc", "ak", "merchant", "trader"})
        out << "<s-player-stats stat='" + QByteArray(stat) + "' amount='" + v + "' max='" + v + "' cur='" + v + "'/>";
    for (const char *stat : {"fuel", "hull", "engines", "computer", "cargo", "navcomp", "customs-cert"})
        out << "<s-ship-stats stat='" + QByteArray(stat) + "' amount='" + v + "' max='" + v + "' cur='" + v + "'/>";
    return out;
}

QByteArray Flood(int lines, const QByteArray &opening = QByteArray())
{
    const QByteArray session = ReplaySession::make().bytes();
    QByteArray out = opening;
    int count = 0;
    while (count < lines) {
        out += session;
        count += int(session.count('\n'));
    }
    return out;
}

QByteArray EndlessDescription(int lines)
{
    QByteArray out = "<s-new-loc name='The Void' loc-num='9' n='1'>It goes on.\r\n";
    for (int i = 0; i < lines; ++i)
        out += "and on, line " + QByteArray::number(i) + " of a description that never ends\r\n";
    return out;
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostileSession();
};

void TestHostile::hostileSession()
{
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    for (const char *bait : {"bait", "bait.xml", "bait.bmp", "bait.wav"}) {
        QFile f(outside.filePath(QLatin1String(bait)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("left alone\n");
    }
    const QByteArray outsidePath = QFile::encodeName(outside.path());
    const QByteArray outsideName = QFile::encodeName(QFileInfo(outside.path()).fileName());

    MainWinFixture f;
    // Maps that raise a message as the server names their planets: one that is no map (kept
    // aside), one that can be neither read nor kept aside (its aside name would be too
    // long), and a folder where a map should be (its map cannot be saved).
    const QByteArray pinned(245, 'k');
    for (const QByteArray &name : {QByteArray("pearl"), pinned}) {
        QFile junk(f.folder.dataPath("maps", QString::fromLatin1(name + ".xml")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not a map\r\n");
    }
    QVERIFY(QDir().mkpath(f.folder.dataPath("maps", "hollow.xml")));
    MainWin &w = f.open();
    // The program's own message boxes, which nobody here answers. One that waits in a
    // nested event loop is closed after a while, as a player back at the keyboard would,
    // so the session fails by its clock instead of hanging.
    w.platform.prompts = std::make_shared<QtPrompts>();
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    const qint64 answerBoundMs = AnswerBoundMs();
    player.start(int(answerBoundMs) + 3000);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(f.connectInGame());
    // A keep-alive sent once a burst has left the server waits behind what is still on its
    // way. Loopback buffers grow to megabytes, which would turn "answered promptly" into
    // "the whole burst handled at once"; a real network holds far less in flight.
    f.server->limitSendBuffer(128 * 1024);
    w.TCPSocket1->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 128 * 1024);
    // Every copy a line can make is made: both streams shown, sounds and speech on.
    w.scrollback_receive = true;
    w.scrollback_send = true;
    w.Alerts().SoundFX = true;
    w.Speech->Status = true;
    w.Speech->Locations = true;
    w.Speech->Welcome = true;
    w.Speech->Warnings = true;
    w.Speech->Players = true;
    w.Speech->Friends = true;
    w.Speech->Objects = true;
    w.TBName = QStringLiteral("../bait");

    const QString program = QDir(f.folder.path()).absolutePath();
    const QString dataFolder = QStringLiteral("QuillonX");
    const auto programBefore = Listing(program, dataFolder);
    const auto outsideBefore = Listing(outside.path());
    QVERIFY(!programBefore.isEmpty());

    QList<Burst> bursts;
    {
        QList<QByteArray> lines;
        for (const QByteArray &name : PathLikeNames(outsidePath, outsideName))
            lines << FileNamingTags(name);
        // A new map saves the one before it, whatever that one was called.
        lines << "<s-new-map system='Sol' name='Mars' owner='Nobody'/>";
        bursts << Burst{"path-like names", Lines(lines)};
    }
    {
        QList<QByteArray> lines;
        for (const QByteArray &v : BadNumbers())
            lines << NumericTags(v);
        bursts << Burst{"numbers out of range or not numbers", Lines(lines)};
    }
    bursts << Burst{"NUL bytes", Lines({
        Bytes("\0"), QByteArray(1000, '\0'), Bytes("plain\0text"),
        Bytes("<s-new-loc name='N\0ul' loc-num='3'>De\0sc</s-new-loc>"), Bytes("<s-\0new-loc name='x'/>"),
        Bytes("<s-default>\0</s-default>"), Bytes("&am\0p; &lt\0; <\0>"), Bytes("<s-sound name='\0'/>"),
        Bytes("<s-new-map system='Sol' name='Ma\0rs' owner='x'/>"),
    })};
    bursts << Burst{"unclosed tags", Lines({
        "<", "<<<<", "<s-", "<s-new-loc", "<s-new-loc name='Open", "<s-new-loc name='Gate' loc-num='4'",
        "<s-default", "<s-default>never closed", "<s-tb name='Zed'>no end", "<s-exch-sell name='a",
        "<s-player-stats name='x", "<s-examine-start", "<s-examine>no end", "'''''", "name='",
        "</s-new-loc", "</s-new-loc>", "text </s-loc>", ">", ">>>>",
    })};
    bursts << Burst{"a 10 MiB location name",
                    "<s-new-loc name='" + LongWords(10 * kMiB) + "' loc-num='12' n='1'>Here.</s-new-loc>\r\n"};
    bursts << Burst{"a 10 MiB plain line ending >", LongWords(10 * kMiB) + ">\r\n"};
    bursts << Burst{"a 1 MB description line",
                    "<s-new-loc name='Dock' loc-num='12'>The dock.\r\n" + LongWords(1000 * 1000) + "\r\n"};
    bursts << Burst{"a 10 MiB description line", LongWords(10 * kMiB) + "</s-new-loc>\r\n"};
    bursts << Burst{"10 MiB of apostrophes inside a tag", "<s-new-loc " + QByteArray(10 * kMiB, '\'') + ">\r\n"};
    bursts << Burst{"a million entities in one line", Repeated("&amp;&lt;&gt;&quot;&apos;", 5 * 1000 * 1000) + "\r\n"};
    bursts << Burst{"a 10 MiB unknown tag", "<s-" + QByteArray(10 * kMiB, 'q') + ">\r\n"};
    bursts << Burst{"10 MiB that never ends a tag", "<s-default>" + LongWords(10 * kMiB) + "\r\n"};
    bursts << Burst{"a 10 MiB tight-beam message", "<s-tb name='../bait'>" + LongWords(10 * kMiB) + "</s-tb>\r\n"};
    bursts << Burst{"a description that never ends", EndlessDescription(kFloodLines)};
    bursts << Burst{"a flood of game lines", Flood(kFloodLines, "</s-new-loc>\r\n")};
    bursts << Burst{"a flood of unknown tags", Repeated("<s-weather sky='grey'/>\r\n", qsizetype(kFloodLines) * 25)};
    bursts << Burst{"a map file kept aside", "<s-new-map system='Sol' name='Pearl' owner='x'/>\r\n"};
    bursts << Burst{"a map file neither read nor kept aside",
                    "<s-new-map system='Sol' name='" + pinned + "' owner='x'/>\r\n"};
    // Every arrival at Hollow fails to save the Hollow just left.
    bursts << Burst{"a map not saved at 10,000 planets",
                    QByteArray("<s-new-map system='Sol' name='Hollow' owner='x'/>\r\n").repeated(10000)
                        + "<s-new-map system='Sol' name='Mars' owner='x'/>\r\n"};

    for (const Burst &burst : bursts) {
        QElapsedTimer taken;
        taken.start();
        f.server->send(burst.bytes);
        // The burst is on its way once the server's side has handed every byte over.
        QVERIFY2(f.server->waitUntilSent(240000), burst.name.constData());
        f.server->clearReceived();
        QElapsedTimer clock;
        clock.start();
        f.server->send("<s-no-op/>\r\n");
        const bool answered = f.server->waitForReceived("<c-no-op/>\r\n", int(answerBoundMs) + 30000);
        const qint64 ms = clock.elapsed();
        QVERIFY2(answered, burst.name.constData());
        QVERIFY2(ms < answerBoundMs, (burst.name + " took " + QByteArray::number(ms) + " ms to answer").constData());
        qInfo("%s: %lld bytes taken and answered in %lld ms, the keep-alive after it in %lld ms",
              burst.name.constData(), qint64(burst.bytes.size()), qint64(taken.elapsed()), ms);
        QCOMPARE(w.TCPSocket1->state(), QAbstractSocket::ConnectedState);
    }

    // Every message is still there for the player; now they answer them.
    QStringList waiting;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
            waiting << box->text();
    }
    QVERIFY(!waiting.filter("pearl.xml.unreadable").isEmpty());
    QVERIFY(!waiting.filter("this planet's map will not be saved").isEmpty());
    // Each text once, and few whatever the server sent.
    QCOMPARE(waiting.filter("Error - Map not saved").size(), 1);
    QVERIFY2(waiting.size() <= QtPrompts::kMostNotices, qPrintable(waiting.join(QLatin1Char('\n'))));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(top))
            top->close();
    }

    // Losing the connection saves the map of the last planet, into the data folder.
    f.server->closeClient();
    QVERIFY(QTest::qWaitFor([&] { return w.status == 18; }, Scaled(10000)));
    QCOMPARE(Listing(program, dataFolder), programBefore);
    QCOMPARE(Listing(outside.path()), outsideBefore);
    const QString data = QDir::cleanPath(program + QLatin1Char('/') + dataFolder) + QLatin1Char('/');
    for (const QString &path : f.fakes.sound->loaded)
        QVERIFY2(QDir::cleanPath(path).startsWith(data), qPrintable(path));
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
