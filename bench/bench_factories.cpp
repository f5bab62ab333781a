// A planet's factories reported one line each: arg(0) "s-add-factory" lines with distinct
// outputs, in no particular order, then as many "s-delete-factory" lines closing them in
// another order, through the receive path of a real main window shown offscreen with the
// infrastructure page in view; against the same count of plain text lines through the
// same path, in the same run.
#include "BenchMain.h"

#include "InGameWindow.h"

#include <QRandomGenerator>
#include <algorithm>

#include "mainwindow/FormWidgets.h"

namespace {

QByteArray Stream(int count, quint32 seed, const char *pattern)
{
    QStringList outputs;
    outputs.reserve(count);
    for (int i = 0; i < count; ++i)
        outputs << QStringLiteral("Alloy%1").arg(i);
    QRandomGenerator random(seed);
    std::shuffle(outputs.begin(), outputs.end(), random);
    QByteArray bytes;
    for (const QString &output : std::as_const(outputs))
        bytes += QString::fromLatin1(pattern).arg(output).toLatin1();
    return bytes;
}

struct Planet : InGameWindow {
    Planet() { MainWinFixture::ShowPageOf(*w, w->InfraListBox); }
    void reset()
    {
        w->ReceiveBytes("<s-new-map system='Sol' name='Earth' owner='Ann'/>\r\n");
        clearPanes();
    }
    // The heading rows and one row per output.
    int rows() const { return w->InfraListBox->topLevelItemCount(); }
};

void Report(benchmark::State &state)
{
    state.counters["lines/s"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// The lines on a planet just reported, timed.
void FeedEach(benchmark::State &state, Planet &s, const QByteArray &lines)
{
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
        s.feed(lines);
    }
}

void BM_PlainTextLines(benchmark::State &state)
{
    const QByteArray lines = Stream(int(state.range(0)), 3, "%1 smoke rises over the landing pad.\r\n");
    Planet s;
    FeedEach(state, s, lines);
    Report(state);
}

void BM_FactoriesOpen(benchmark::State &state)
{
    const QByteArray lines = Stream(int(state.range(0)), 1, "<s-add-factory output='%1'/>\r\n");
    Planet s;
    FeedEach(state, s, lines);
    if (s.rows() != 7 + state.range(0))
        state.SkipWithError("not every output was listed");
    Report(state);
}

void BM_FactoriesClose(benchmark::State &state)
{
    const QByteArray opened = Stream(int(state.range(0)), 1, "<s-add-factory output='%1'/>\r\n");
    const QByteArray closed = Stream(int(state.range(0)), 2, "<s-delete-factory output='%1'/>\r\n");
    Planet s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s.feed(opened);
        state.ResumeTiming();
        s.feed(closed);
    }
    if (s.rows() != 7)
        state.SkipWithError("outputs were left in the list");
    Report(state);
}

} // namespace

BENCHMARK(BM_PlainTextLines)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(5000)->Arg(100000);
BENCHMARK(BM_FactoriesOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(5000)->Arg(100000);
BENCHMARK(BM_FactoriesClose)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(5000)->Arg(100000);

QUILLONX_BENCHMARK_MAIN()
