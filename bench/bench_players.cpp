// A full game's players: 100,000 arrivals with distinct names, in no particular order, then
// the same players leaving in another order, each as "s-add-player" and "s-remove-player"
// lines through the receive path of a real main window shown offscreen; against the same
// count of plain text lines through the same path, in the same run.
#include "BenchMain.h"
#include "InGameWindow.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

#include "mainwindow/FormWidgets.h"
#include "support/MainWinFixture.h"

namespace {

constexpr int kPlayers = 100000;

QStringList Names(quint32 seed)
{
    QStringList names;
    names.reserve(kPlayers);
    for (int i = 0; i < kPlayers; ++i)
        names << QStringLiteral("Pilot%1").arg(i);
    QRandomGenerator random(seed);
    std::shuffle(names.begin(), names.end(), random);
    return names;
}

QByteArray Stream(const QStringList &names, const char *pattern)
{
    QByteArray bytes;
    for (const QString &name : names)
        bytes += QString::fromLatin1(pattern).arg(name).toLatin1();
    return bytes;
}

const QByteArray &Arrivals()
{
    static const QByteArray bytes = Stream(Names(1), "<s-add-player name='%1' rank='3'/>\r\n");
    return bytes;
}

const QByteArray &Departures()
{
    static const QByteArray bytes = Stream(Names(2), "<s-remove-player name='%1'/>\r\n");
    return bytes;
}

const QByteArray &PlainLines()
{
    static const QByteArray bytes = Stream(Names(3), "%1 waves to you from the landing pad.\r\n");
    return bytes;
}

// The window with its players list emptied between runs.
struct PlayersWindow : InGameWindow {
    void reset()
    {
        w->PlayerListBox->clear();
        w->Players->PlayerName.clear();
        clearPanes();
    }
};

void BM_PlainTextLines(benchmark::State &state)
{
    PlayersWindow s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
        s.feed(PlainLines());
    }
    state.counters["lines/s"] = benchmark::Counter(double(kPlayers) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_PlayersArrive(benchmark::State &state)
{
    PlayersWindow s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
        s.feed(Arrivals());
    }
    if (s.w->PlayerListBox->topLevelItemCount() != kPlayers)
        state.SkipWithError("not every player was listed");
    state.counters["lines/s"] = benchmark::Counter(double(kPlayers) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_PlayersLeave(benchmark::State &state)
{
    PlayersWindow s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s.feed(Arrivals());
        state.ResumeTiming();
        s.feed(Departures());
    }
    if (s.w->PlayerListBox->topLevelItemCount() != 0)
        state.SkipWithError("players were left in the list");
    state.counters["lines/s"] = benchmark::Counter(double(kPlayers) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PlainTextLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayersArrive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayersLeave)->Unit(benchmark::kMillisecond)->Iterations(3);

QUILLONX_BENCHMARK_MAIN()
