// The receive path at game speed: the recorded-style session, repeated to 200,000 lines,
// framed, walked and dispatched into the panes of a real main window, against bare line
// splitting of the same bytes in the same run.
#include "BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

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

void BM_ReceivePath(benchmark::State &state)
{
    const Stream &stream = TheStream();
    MainWinFixture f;
    if (!f.connectInGame()) {
        state.SkipWithError("no connection to the scripted server");
        return;
    }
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
        for (qsizetype from = 0; from < stream.bytes.size(); from += kChunk)
            w.ReceiveBytes(stream.bytes.mid(from, kChunk));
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

} // namespace

BENCHMARK(BM_BareLineSplitting)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReceivePath)->Unit(benchmark::kMillisecond)->MinTime(2.0);

QUILLONX_BENCHMARK_MAIN()
