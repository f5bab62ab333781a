// A game server on the loopback address for long runs and floods against the real program:
// it takes the client's logon, then either plays a made-up session at a live pace for a set
// time (soak) or sends blocks of lines as fast as the socket takes them (flood), timing the
// answers and sampling the client's resident memory.
#include "session/SessionScript.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {
// This is the fixed port the client connects to; the port lock file in start is named after it.
constexpr quint16 kGamePort = 30003;
// In the Password stage, only this exact line moves the logon into the game.
const QByteArray kHandshakeEnd = "<c-quillon version='1.60'>";

// Returns nanoseconds since the Unix epoch on the system clock, so arrival times can be compared
// with the send times another process writes in the same unit.
qint64 WallClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Resident memory of a process in kB from /proc, or -1 once it has gone.
struct Memory {
    qint64 rss = -1, peak = -1;
};
Memory ReadMemory(qint64 pid)
{
    Memory m;
    // Takes the kernel's VmRSS and VmHWM lines, both in kB; a line such as "VmRSS:    123456 kB"
    // yields 123456. If the file cannot be opened, both values stay -1, which callers treat as the
    // process being gone.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            m.rss = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        else if (line.startsWith("VmHWM:"))
            m.peak = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return m;
}

// User and system time a process has spent, in ms; -1 once it has gone. On a busy machine
// this says more about the client's own cost than the time on the wall.
qint64 CpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray all = stat.readAll();
    // Fields after the command name, which may hold blanks: state is the first, utime the 12th.
    const QList<QByteArray> fields = all.mid(all.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    // Ticks per second are read once. For example, at 100 ticks per second, 250 utime plus 50
    // stime ticks give 3000 ms.
    static const long ticks = sysconf(_SC_CLK_TCK);
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ticks;
}

// Converts kB to MB with one decimal: 1536 kB gives "1.5 MB".
QString Mb(qint64 kb) { return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MB"); }

void Say(const QString &text)
{
    // Each line is flushed at once, so a pipe reading stdout gets results line by line rather than
    // when the buffer fills.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

struct Options {
    bool soak = false;
    bool sessionMix = false;      // floods of the live session's lines instead of a dump
    bool peer = false;            // a MUD client: no logon, the finish is its trigger's answer
    int seconds = 3600;
    qint64 lines = 200000;
    int repeat = 1;
    qint64 pid = 0;               // the client whose memory is sampled
    QString pidFile;              // or the file that names it once the floods start
    QString csv, runId, finishAnswer, startedFile, sendTimesFile;
    int probes = 0;               // typed commands expected during the floods
    // This is the pause after the logon, or after a peer connects, before the soak or the floods
    // start.
    int settleMs = 3000;
};

class LoopServer : public QObject {
public:
    explicit LoopServer(const Options &o) : opt(o) {}

    bool start()
    {
        // The end-to-end test takes the same lock before it listens on the game's port.
        lock = std::make_unique<QLockFile>(QDir::tempPath() + QStringLiteral("/quillonx-e2e-port-30003.lock"));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(600000)) {
            Say(QStringLiteral("another run kept the game's port for ten minutes"));
            return false;
        }
        const QDeadlineTimer deadline(60000);
        // While the port stays busy, listening is retried every 250 ms for up to a minute,
        // blocking the thread meanwhile.
        while (!server.listen(QHostAddress::LocalHost, kGamePort)) {
            if (deadline.hasExpired()) {
                Say(QStringLiteral("port %1 stayed busy: %2").arg(kGamePort).arg(server.errorString()));
                return false;
            }
            QThread::msleep(250);
        }
        // Signals are connected only once listening has succeeded; nothing more happens until a
        // client connects.
        connect(&server, &QTcpServer::newConnection, this, &LoopServer::accept);
        connect(&sampler, &QTimer::timeout, this, &LoopServer::sample);
        Say(QStringLiteral("listening on 127.0.0.1:%1").arg(kGamePort));
        return true;
    }

private:
    enum class Stage { Login, Password, InGame };

    void accept()
    {
        // The server stops listening after the first connection, so the run serves exactly one
        // client. A flood keeps the port lock until the object is destroyed.
        socket = server.nextPendingConnection();
        server.close();
        // A soak holds its connection for an hour: the port's lock goes as soon as nobody else
        // can reach this server, so the end-to-end test can listen meanwhile.
        if (opt.soak)
            lock->unlock();
        connect(socket, &QTcpSocket::readyRead, this, &LoopServer::read);
        // A disconnect before finished is set ends the run through fail with exit code 2; after a
        // normal finish it is ignored.
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            if (!finished)
                fail(QStringLiteral("the client closed the connection"));
        });
        // A peer does no logon: it is in the game at once, and the floods start after settleMs.
        if (opt.peer) {
            stage = Stage::InGame;
            QTimer::singleShot(opt.settleMs, this, &LoopServer::startFloods);
        } else {
            // Otherwise the logon begins with a greeting and the login prompt; the client's next
            // line, whatever it holds, brings the password prompt.
            send("Welcome to Starmere II\r\nlogin:\r\n");
        }
    }

    void send(const QByteArray &bytes) { socket->write(bytes); }

    void read()
    {
        // Splits the buffered bytes into lines on LF, drops a CR before it, and keeps any
        // unfinished tail for the next read. For example, "abc\r\nde" hands on "abc" and keeps
        // "de".
        inbox += socket->readAll();
        qsizetype start = 0;
        for (qsizetype end; (end = inbox.indexOf('\n', start)) >= 0; start = end + 1) {
            QByteArray line = inbox.mid(start, end - start);
            if (line.endsWith('\r'))
                line.chop(1);
            take(line);
        }
        inbox.remove(0, start);
    }

    void take(const QByteArray &line)
    {
        // Any line answers the login prompt. In the Password stage, every line other than
        // kHandshakeEnd is ignored, so the password itself goes unchecked.
        switch (stage) {
        case Stage::Login:
            send("password:\r\n");
            stage = Stage::Password;
            return;
        case Stage::Password:
            if (line != kHandshakeEnd)
                return;
            stage = Stage::InGame;
            send("<s-quillon>\r\n<s-player-stats name='Vexer' rank='Trader' stat='sta' max='100' cur='50'/>\r\n"
                 "You are in the docking bay.\r\n");
            // After the first game lines the run waits settleMs, then starts the soak or the
            // floods, as the options chose.
            QTimer::singleShot(opt.settleMs, this, opt.soak ? &LoopServer::startSoak : &LoopServer::startFloods);
            return;
        case Stage::InGame:
            break;
        }
        // Keep-alive answers are counted in every mode. For a non-peer flood, the flood ends once
        // answers reach floodTarget, which is one answer for each keep-alive in that flood.
        if (line == kKeepAliveAnswer) {
            ++answers;
            if (flooding && !opt.peer && answers >= floodTarget)
                floodDone();
        } else if (opt.peer && flooding && line.contains(opt.finishAnswer.toLatin1())) {
            floodDone();
        } else if (line.startsWith("probe")) {
            probeArrivals.insert(line, {WallClockNs(), flooding});
        }
    }

    void sample()
    {
        // This is called by the sampler timer and directly at the starts and ends; a vanished
        // process fails the run. Only a soak keeps per-second samples, while floods track only
        // peakRss.
        const Memory m = ReadMemory(opt.pid);
        if (m.rss < 0) {
            fail(QStringLiteral("the client process %1 is gone").arg(opt.pid));
            return;
        }
        peakRss = std::max(peakRss, m.rss);
        if (opt.soak) {
            // The second is rounded to the nearest: 1499 ms is second 1 and 1500 ms is second 2.
            const qint64 second = (clock.elapsed() + 500) / 1000;
            // The last sample, taken once the last answers are in, can fall in the same second.
            if (!samples.isEmpty() && samples.last().first == second)
                return;
            samples.append({second, m.rss});
            if (csv)
                *csv << second << ',' << m.rss << '\n' << Qt::flush;
        }
    }

    // ---- soak: the session at a live pace until the time is up
    void startSoak()
    {
        // If the CSV file cannot be opened, csv stays null and the soak runs without writing
        // samples.
        if (!opt.csv.isEmpty()) {
            csvFile.setFileName(opt.csv);
            if (csvFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
                csv = std::make_unique<QTextStream>(&csvFile);
                *csv << "seconds,rss_kb\n";
            }
        }
        Say(QStringLiteral("soak: playing the session for %1 s").arg(opt.seconds));
        // Takes a sample at second 0, then one every second, while events are sent one at a time
        // with each event's pause between them.
        clock.start();
        sample();
        sampler.start(1000);
        playNext();
    }

    void playNext()
    {
        // The limit is checked only when the next event is due, so a soak can run past it by up to
        // one event's pause, which is at most 3 s.
        if (clock.elapsed() >= qint64(opt.seconds) * 1000) {
            endSoak();
            return;
        }
        // Rounds are pulled only when the previous round's events are used up. Each line is
        // tallied into mix, whose keepAlives is the number of answers expected.
        if (pending.isEmpty())
            pending = script.nextRound();
        const SessionEvent event = pending.takeFirst();
        QByteArray bytes;
        for (const QByteArray &line : event.lines) {
            bytes += line + "\r\n";
            mix.add(line);
        }
        send(bytes);
        QTimer::singleShot(event.pauseMs, this, &LoopServer::playNext);
    }

    void endSoak()
    {
        // The last keep-alives get a few seconds to be answered.
        QElapsedTimer wait;
        wait.start();
        // Spins the event loop in slices of up to 100 ms for at most 10 s. During that time read
        // keeps counting answers, until every keep-alive sent has been answered or the client
        // disconnects.
        while (answers < mix.keepAlives && wait.elapsed() < 10000 && socket->state() == QAbstractSocket::ConnectedState)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        sample();
        sampler.stop();
        // finished is set before any reporting, so a disconnect from here on no longer fails the
        // run.
        finished = true;

        // The baseline is the first sample at or after min(300 s, half the soak). A one-hour soak
        // compares against 300 s, and a 60 s soak against 30 s.
        const qint64 baseSecond = std::min<qint64>(300, opt.seconds / 2);
        const auto base = std::find_if(samples.begin(), samples.end(), [&](const auto &s) { return s.first >= baseSecond; });
        if (base == samples.end() || samples.isEmpty()) {
            fail(QStringLiteral("no memory samples"));
            return;
        }
        const qint64 end = samples.last().second;
        // For example, 120000 kB at the baseline and 126000 kB at the end give a ratio of 1.050,
        // which passes the memory check.
        const double ratio = double(end) / double(base->second);
        Say(QStringLiteral("session: %1 lines, %2 bytes (%3 text, %4 tags, %5 keep-alives)")
                .arg(mix.lines()).arg(mix.bytes).arg(mix.text).arg(mix.tags).arg(mix.keepAlives));
        Say(QStringLiteral("keep-alives answered: %1 of %2").arg(answers).arg(mix.keepAlives));
        Say(QStringLiteral("RSS at %1 s: %2").arg(base->first).arg(Mb(base->second)));
        Say(QStringLiteral("RSS at the end (%1 s): %2").arg(samples.last().first).arg(Mb(end)));
        Say(QStringLiteral("peak RSS sampled: %1").arg(Mb(peakRss)));
        Say(QStringLiteral("ratio end / %1 s: %2").arg(base->first).arg(ratio, 0, 'f', 3));
        // Memory that falls is no leak: only growth beyond a tenth fails.
        const bool pass = ratio <= 1.10 && answers >= mix.keepAlives;
        Say(pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
        // Exit code 0 means the soak passed and 1 that it failed; failures through fail exit with
        // 2.
        QCoreApplication::exit(pass ? 0 : 1);
    }

    // ---- flood: blocks of lines as fast as the socket takes them
    void startFloods()
    {
        // Floods use seed 7, separate from the soak's script, and the Dump mix unless
        // --session-mix asks for live rounds.
        SessionScript floodScript(7, opt.sessionMix ? SessionScript::Mix::Live : SessionScript::Mix::Dump);
        QList<QByteArray> lines;
        // Takes script lines up to the limit minus two, leaving room for the final keep-alive and
        // the end line, so a flood totals exactly --flood lines. For example, --flood 200000 gives
        // 199998 script lines plus those two.
        while (lines.size() < opt.lines - 2) {
            for (const SessionEvent &e : floodScript.nextRound())
                for (const QByteArray &l : e.lines)
                    if (lines.size() < opt.lines - 2)
                        lines.append(l);
        }
        // The final keep-alive ensures every flood expects at least one answer, even when the line
        // limit cuts the script before a round's own probe.
        lines << kKeepAlive;
        for (const QByteArray &l : lines) {
            floodBody += l + "\r\n";
            floodMix.add(l);
        }
        // The end line is tallied once here as text, but floodNext builds and sends it for each
        // flood, with the run id and flood number.
        floodMix.add("End of flood");
        // The pid file is read only when no pid was given, at the moment the floods are built.
        if (opt.pid <= 0 && !opt.pidFile.isEmpty()) {
            QFile named(opt.pidFile);
            if (named.open(QIODevice::ReadOnly))
                opt.pid = named.readAll().trimmed().toLongLong();
        }
        Say(QStringLiteral("flood: %1 lines, %2 bytes: %3 text (%4%), %5 tags (%6%), %7 keep-alives (%8%)")
                .arg(floodMix.lines()).arg(floodMix.bytes)
                .arg(floodMix.text).arg(100.0 * floodMix.text / floodMix.lines(), 0, 'f', 1)
                .arg(floodMix.tags).arg(100.0 * floodMix.tags / floodMix.lines(), 0, 'f', 1)
                .arg(floodMix.keepAlives).arg(100.0 * floodMix.keepAlives / floodMix.lines(), 0, 'f', 1));
        // Memory is sampled every 10 ms during the floods, and only when a client pid is known.
        if (opt.pid > 0) {
            sample();
            sampler.start(10);
        }
        floodNext();
    }

    void floodNext()
    {
        ++floodCount;
        // The target counts every keep-alive in the body beyond the answers already in. For
        // example, 300 answers so far and 2500 keep-alives per flood give a target of 2800.
        floodTarget = answers + floodMix.keepAlives;
        // The last line carries the run id and the flood number, for example "End of flood 0-3
        // reached.", so it differs from flood to flood.
        const QByteArray bytes = floodBody + "End of flood " + opt.runId.toLatin1() + '-' + QByteArray::number(floodCount)
            + " reached.\r\n";
        // The started file is written once, when the first flood begins.
        if (floodCount == 1 && !opt.startedFile.isEmpty()) {
            QFile started(opt.startedFile);
            if (started.open(QIODevice::WriteOnly))
                started.write("flooding\n");
        }
        flooding = true;
        // CPU time and the wall clock start just before the whole flood is written in one call;
        // the socket buffers whatever the kernel does not take at once.
        cpuAtStart = opt.pid > 0 ? CpuMs(opt.pid) : -1;
        clock.start();
        send(bytes);
    }

    void floodDone()
    {
        const qint64 ms = clock.elapsed();
        flooding = false;
        const qint64 cpu = cpuAtStart >= 0 ? CpuMs(opt.pid) - cpuAtStart : -1;
        Say(QStringLiteral("RESULT flood=%1 ms=%2 cpu_ms=%3").arg(floodCount).arg(ms).arg(cpu));
        // While commands are being typed the floods follow each other without a pause, so
        // that each command meets one.
        const bool more = floodCount < opt.repeat || (probeArrivals.size() < opt.probes && floodCount < 10);
        if (more) {
            // Floods are spaced 1 s apart unless probes are expected, while endFloods is delayed 1
            // s only when they are.
            QTimer::singleShot(opt.probes > 0 ? 0 : 1000, this, &LoopServer::floodNext);
            return;
        }
        // Typed commands still on their way get a moment.
        QTimer::singleShot(opt.probes > 0 ? 1000 : 0, this, &LoopServer::endFloods);
    }

    void endFloods()
    {
        // finished is set first, so a client that disconnects once the floods end does not fail
        // the run.
        finished = true;
        sampler.stop();
        if (opt.pid > 0) {
            const Memory m = ReadMemory(opt.pid);
            peakRss = std::max(peakRss, m.rss);
            // peak_rss_kb is the highest VmRSS sampled; hwm_kb is the kernel's own VmHWM, or -1 if
            // the process has gone.
            Say(QStringLiteral("RESULT peak_rss_kb=%1 hwm_kb=%2").arg(peakRss).arg(m.peak));
        }
        if (opt.probes > 0)
            reportLatency();
        QCoreApplication::exit(0);
    }

    // Each typed command's arrival against the moment its Return was sent.
    void reportLatency()
    {
        // Each "probeN <ns>" row is matched by its first cell against the stored arrival lines. A
        // probe never seen counts as lost, one that arrived between floods counts as outside, and
        // only arrivals during a flood give a latency. Rows without exactly two cells are skipped.
        QFile sent(opt.sendTimesFile);
        QList<double> ms;
        int outside = 0, lost = 0;
        if (sent.open(QIODevice::ReadOnly)) {
            for (const QByteArray &row : sent.readAll().split('\n')) {
                const QList<QByteArray> cells = row.simplified().split(' ');
                if (cells.size() != 2)
                    continue;
                const auto arrival = probeArrivals.constFind(cells[0]);
                if (arrival == probeArrivals.cend()) {
                    ++lost;
                } else if (!arrival->duringFlood) {
                    ++outside;
                } else {
                    // For example, sent at 1000000000 ns and arriving at 1012500000 ns gives 12.5
                    // ms.
                    ms.append((arrival->ns - cells[1].toLongLong()) / 1e6);
                }
            }
        }
        std::sort(ms.begin(), ms.end());
        // Picks the value at index p × count, capped at the last index. With 50 values, p50 is
        // ms[25] and p99 is ms[49]; with none, the result is -1.
        const auto rank = [&](double p) { return ms.isEmpty() ? -1.0 : ms[std::min<qsizetype>(ms.size() - 1, qsizetype(p * ms.size()))]; };
        Say(QStringLiteral("RESULT latency_count=%1 outside_flood=%2 lost=%3 p50_ms=%4 p99_ms=%5 max_ms=%6")
                .arg(ms.size()).arg(outside).arg(lost)
                .arg(rank(0.50), 0, 'f', 1).arg(rank(0.99), 0, 'f', 1)
                .arg(ms.isEmpty() ? -1.0 : ms.last(), 0, 'f', 1));
    }

    void fail(const QString &why)
    {
        // Only the first failure is reported; it ends the event loop with exit code 2.
        if (finished)
            return;
        finished = true;
        Say(QStringLiteral("FAIL: ") + why);
        QCoreApplication::exit(2);
    }

    struct Arrival {
        qint64 ns;
        bool duringFlood;
    };

    Options opt;
    std::unique_ptr<QLockFile> lock;
    QTcpServer server;
    QTcpSocket *socket = nullptr;
    QByteArray inbox;
    Stage stage = Stage::Login;
    bool finished = false;

    SessionScript script;
    QList<SessionEvent> pending;
    LineMix mix;
    // This counts keep-alive answers over the whole connection, during the soak and across floods
    // alike.
    qint64 answers = 0;

    QTimer sampler;
    QElapsedTimer clock;
    QList<std::pair<qint64, qint64>> samples;   // second, kB
    qint64 peakRss = 0;
    QFile csvFile;
    std::unique_ptr<QTextStream> csv;

    QByteArray floodBody;
    LineMix floodMix;
    int floodCount = 0;
    // This is the answer count that ends the current non-peer flood; floodNext sets it.
    qint64 floodTarget = 0;
    bool flooding = false;
    qint64 cpuAtStart = -1;
    // Maps each probe line to its latest arrival; its size is the number of distinct probes seen.
    QHash<QByteArray, Arrival> probeArrivals;
};
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback game server for soak and flood runs"));
    parser.addHelpOption();
    const QCommandLineOption soak(QStringLiteral("soak"), QStringLiteral("Play the session for <seconds>."), QStringLiteral("seconds"));
    const QCommandLineOption flood(QStringLiteral("flood"), QStringLiteral("Send floods of <lines> lines."), QStringLiteral("lines"));
    const QCommandLineOption repeat(QStringLiteral("repeat"), QStringLiteral("Floods in one session."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption peer(QStringLiteral("peer"), QStringLiteral("No logon; a flood ends when a line holding <answer> arrives."), QStringLiteral("answer"));
    const QCommandLineOption pid(QStringLiteral("client-pid"), QStringLiteral("Sample this process's memory."), QStringLiteral("pid"));
    const QCommandLineOption pidFile(QStringLiteral("client-pid-file"), QStringLiteral("Floods: the file that names the client's process."), QStringLiteral("file"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Soak: memory samples to <file>."), QStringLiteral("file"));
    const QCommandLineOption runId(QStringLiteral("run-id"), QStringLiteral("Makes the flood's last line unique."), QStringLiteral("id"), QStringLiteral("0"));
    const QCommandLineOption started(QStringLiteral("started-file"), QStringLiteral("Written when the first flood starts."), QStringLiteral("file"));
    const QCommandLineOption probes(QStringLiteral("probes"), QStringLiteral("Typed commands \"probeN\" to time during the floods."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption sendTimes(QStringLiteral("send-times"), QStringLiteral("File of \"probeN <ns since epoch>\" rows, one per Return sent."), QStringLiteral("file"));
    const QCommandLineOption sessionMix(QStringLiteral("session-mix"), QStringLiteral("Floods of the live session's lines, not a dump."));
    const QCommandLineOption settle(QStringLiteral("settle-ms"), QStringLiteral("Wait after the logon."), QStringLiteral("ms"), QStringLiteral("3000"));
    parser.addOptions({soak, flood, sessionMix, repeat, peer, pid, pidFile, csv, runId, started, probes, sendTimes, settle});
    parser.process(app);

    Options o;
    o.soak = parser.isSet(soak);
    // Exactly one of --soak and --flood must be given; both or neither exits with 2.
    if (o.soak == parser.isSet(flood)) {
        Say(QStringLiteral("give one of --soak or --flood"));
        return 2;
    }
    // Values are clamped to at least 1 s, and to at least 3 lines so a flood has one script line
    // besides the keep-alive and the end line.
    if (o.soak)
        o.seconds = std::max(1, parser.value(soak).toInt());
    else
        o.lines = std::max<qint64>(3, parser.value(flood).toLongLong());
    o.sessionMix = parser.isSet(sessionMix);
    o.repeat = std::max(1, parser.value(repeat).toInt());
    o.peer = parser.isSet(peer);
    o.finishAnswer = parser.value(peer);
    o.pid = parser.value(pid).toLongLong();
    o.pidFile = parser.value(pidFile);
    o.csv = parser.value(csv);
    o.runId = parser.value(runId);
    o.startedFile = parser.value(started);
    o.probes = parser.value(probes).toInt();
    o.sendTimesFile = parser.value(sendTimes);
    o.settleMs = parser.value(settle).toInt();
    // sample fails at once without a live pid, so a soak needs one, while floods can run without
    // sampling.
    if (o.soak && o.pid <= 0) {
        Say(QStringLiteral("a soak needs --client-pid"));
        return 2;
    }

    LoopServer server(o);
    // Exit code 2 covers a held lock or a busy port here, as well as bad options and failures
    // during the run.
    if (!server.start())
        return 2;
    return app.exec();
}
