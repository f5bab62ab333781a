// The main pane at game speed: 200,000 mixed game lines (plain text, comms lines in five
// colours, speech, bracketed channel lines, blank lines) handed to UpdateMainEditField of a
// window shown offscreen. Lines come in walks, as the receive loop hands them over, so each
// walk's text goes into the panes once at its end; the per-line append is measured alongside
// on fewer lines for comparison.
#include "BenchMain.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "support/MainWinFixture.h"

namespace {

constexpr int kLines = 200000;

const QStringList &GameLines()
{
    static const QStringList lines = [] {
        const QString patterns[] = {
            QStringLiteral("You are in the plaza of Tau Ridge. Traders hurry past the fountain %1.\n"),
            QStringLiteral("Your comm unit crackles: Dock %1 is open for landing.\n"),
            QStringLiteral("Your comm unit relays a message from Vega: price of alloys is %1.\n"),
            QStringLiteral("Your comm unit signals an incoming tight-beam on channel %1.\n"),
            QStringLiteral("Zed says, \"Meet me at the exchange at %1 &amp; bring cereals.\"\n"),
            QStringLiteral("[Traders] Ann: anyone selling textiles near %1?\n"),
            QStringLiteral("\n"),
            QStringLiteral("A freighter lifts off to the north, engines roaring (%1).\n"),
        };
        QStringList out;
        out.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            const QString &p = patterns[i % std::size(patterns)];
            out << (p.contains(QLatin1String("%1")) ? p.arg(i) : p);
        }
        return out;
    }();
    return lines;
}

struct ShownWindow {
    MainWinFixture f;
    MainWin *w = nullptr;
    ShownWindow()
    {
        w = &f.open();
        w->SetCommsColors(QStringLiteral("12345"));
        w->show();
        QTest::qWaitForWindowExposed(w);
    }
    // Empty panes for the next round, outside the time measured.
    void freshPanes(benchmark::State &state)
    {
        state.PauseTiming();
        for (QPlainTextEdit *pane : {w->MainEditField, w->StoryEditField, w->SubEditField, w->ScrollbackEditField})
            pane->clear();
        state.ResumeTiming();
    }
};

// Walks of state.range(0) lines each, with the walk's end as the receive loop does it.
void BM_MainPaneInWalks(benchmark::State &state)
{
    const QStringList &lines = GameLines();
    const int walk = int(state.range(0));
    const int count = int(state.range(1));
    ShownWindow s;
    MainWin &w = *s.w;
    for (auto _ : state) {
        s.freshPanes(state);
        for (int from = 0; from < count; from += walk) {
            w.busy = true;
            const int to = std::min(from + walk, count);
            for (int i = from; i < to; ++i)
                w.UpdateMainEditField(lines.at(i));
            w.busy = false;
            w.FlushPanes();
            if (w.clipbuffer)
                w.ClipEditFields();
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(count) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// Each line straight into the panes, outside any walk.
void BM_MainPaneLineByLine(benchmark::State &state)
{
    const QStringList &lines = GameLines();
    const int count = int(state.range(0));
    ShownWindow s;
    MainWin &w = *s.w;
    for (auto _ : state) {
        s.freshPanes(state);
        for (int i = 0; i < count; ++i)
            w.UpdateMainEditField(lines.at(i));
    }
    state.counters["lines/s"] = benchmark::Counter(double(count) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_MainPaneInWalks)->Args({100, 20000})->Args({100, kLines})->Args({2000, kLines})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainPaneLineByLine)->Arg(20000)->Unit(benchmark::kMillisecond);

QUILLONX_BENCHMARK_MAIN()
