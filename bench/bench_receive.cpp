// The receive path at game speed: the recorded-style session, repeated to 200,000 lines,
// framed, walked and dispatched into the panes of a real main window, against bare line
// splitting of the same bytes in the same run.
#include "BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "support/MainWinFixture.h"
#include "support/ReplaySession.h"

namespace {

constexpr int kTargetLines = 200000;
constexpr qsizetype kChunk = MainWin::kWalkBytes;   // what one socket read hands over

struct Stream {
    QByteArray bytes;
    int lines = 0;
    int keepAlives = 0;
};

const Stream &TheStream()
{
    static const Stream stream = [] {
        const ReplaySession session = ReplaySession::make();
        const QByteArray once = session.bytes();
        Stream s;
        while (s.lines < kTargetLines) {
            s.bytes += once;
            s.lines += int(session.lines.size());
            s.keepAlives += session.keepAlives;
        }
        return s;
    }();
    return stream;
}

// Cuts the stream into lines and does nothing else with them.
qsizetype SplitLines(const Stream &stream)
{
    qsizetype lines = 0;
    for (qsizetype from = 0; from < stream.bytes.size(); from += kChunk) {
        const QByteArray chunk = stream.bytes.mid(from, kChunk);
        for (const QByteArray &line : chunk.split('\n'))
            lines += line.isEmpty() ? 0 : 1;
    }
    return lines;
}

void BM_BareLineSplitting(benchmark::State &state)
{
    const Stream &stream = TheStream();
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitLines(stream));
    state.counters["lines/s"] = benchmark::Counter(double(stream.lines) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

bool InGame(MainWinFixture &f, benchmark::State &state)
{
    if (f.connectInGame())
        return true;
    state.SkipWithError("no connection to the scripted server");
    return false;
}

// Hands the stream over one socket read at a time.
void Receive(MainWin &w, const Stream &stream)
{
    for (qsizetype from = 0; from < stream.bytes.size(); from += kChunk)
        w.ReceiveBytes(stream.bytes.mid(from, kChunk));
}

void BM_ReceivePath(benchmark::State &state)
{
    const Stream &stream = TheStream();
    MainWinFixture f;
    if (!InGame(f, state))
        return;
    MainWin &w = *f.win;
    qint64 answersExpected = 0;
    qint64 receiveNs = 0, splitNs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        // The baseline, timed alongside so both see the same machine at the same moment.
        clock.start();
        benchmark::DoNotOptimize(SplitLines(stream));
        splitNs += clock.nsecsElapsed();
        w.MainEditField->clear();
        w.StoryEditField->clear();
        w.SubEditField->clear();
        w.ScrollbackEditField->clear();
        w.initxml = false;
        state.ResumeTiming();
        clock.start();
        Receive(w, stream);
        // Then the player looks at every page once, so the text that the pages out of view
        // kept back goes in too.
        f.lookAtEveryPage();
        receiveNs += clock.nsecsElapsed();
        answersExpected += stream.keepAlives;
    }
    state.counters["lines/s"] = benchmark::Counter(double(stream.lines) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["x bare splitting"] = splitNs > 0 ? double(receiveNs) / double(splitNs) : 0.0;
    // Every probe must have been answered, byte for byte.
    const QByteArray answer = "<c-no-op/>\r\n";
    QTest::qWaitFor([&] { return f.server->received().size() >= answersExpected * answer.size(); }, 30000);
    const qint64 answered = f.server->received().count(answer);
    state.counters["keep-alives answered"] = double(answered);
    state.counters["keep-alives sent"] = double(answersExpected);
    if (answered != answersExpected)
        state.SkipWithError("a keep-alive went unanswered");
}

// A figure of /proc/self/status in megabytes: "VmRSS" now, "VmHWM" the peak so far.
double StatusMegabytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// Memory through a 2-million-line flood taken inside one clip lock-out: the resident size
// before the flood is the baseline, and the panes may hold no more than their limit plus
// one walk's text whatever the flood's length.
void BM_FloodMemory(benchmark::State &state)
{
    const Stream &stream = TheStream();
    MainWinFixture f;
    if (!InGame(f, state))
        return;
    MainWin &w = *f.win;
    const int rounds = int(state.range(0)) / stream.lines;
    double before = 0.0, largestPane = 0.0;
    for (auto _ : state) {
        before = StatusMegabytes("VmRSS");
        for (int round = 0; round < rounds; ++round) {
            Receive(w, stream);
            for (QPlainTextEdit *pane : {w.MainEditField, w.StoryEditField, w.SubEditField, w.ScrollbackEditField})
                largestPane = std::max(largestPane, double(pane->document()->characterCount()));
        }
    }
    state.counters["lock-out running"] = w.CharsTimer->isActive() ? 1.0 : 0.0;
    state.counters["largest pane chars"] = largestPane;
    state.counters["RSS before MB"] = before;
    state.counters["RSS after MB"] = StatusMegabytes("VmRSS");
    state.counters["peak RSS MB"] = StatusMegabytes("VmHWM");
}

} // namespace

BENCHMARK(BM_BareLineSplitting)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReceivePath)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FloodMemory)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

QUILLONX_BENCHMARK_MAIN()
