// A long friends list: arg(0) friends listed, then arg(0) "s-add-player" lines of those
// friends arriving in another order, each one a row in the friends-in-game list and a line
// in the main pane, through the receive path of a real main window shown offscreen; against
// as many arrivals with no friend listed, in the same run.
#include "BenchMain.h"

#include "InGameWindow.h"

#include <QRandomGenerator>
#include <algorithm>

#include "mainwindow/FormWidgets.h"

namespace {

QStringList Names(int count, quint32 seed)
{
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("Pilot%1").arg(i);
    QRandomGenerator random(seed);
    std::shuffle(names.begin(), names.end(), random);
    return names;
}

QByteArray Arrivals(int count)
{
    QByteArray bytes;
    for (const QString &name : Names(count, 2))
        bytes += QStringLiteral("<s-add-player name='%1' rank='3'/>\r\n").arg(name).toLatin1();
    return bytes;
}

struct Game : InGameWindow {
    void reset(const QString &friends)
    {
        w->Friends->FriendsList = friends;
        w->FriendsListBox->clear();
        w->PlayerListBox->clear();
        w->Players->PlayerName.clear();
        clearPanes();
    }
};

void Run(benchmark::State &state, const QString &friends, int listed)
{
    const QByteArray arrivals = Arrivals(int(state.range(0)));
    Game s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset(friends);
        state.ResumeTiming();
        s.feed(arrivals);
    }
    if (s.w->FriendsListBox->topLevelItemCount() != listed)
        state.SkipWithError("the friends-in-game list is wrong");
    state.counters["lines/s"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_StrangersArrive(benchmark::State &state)
{
    Run(state, QString(), 0);
}

void BM_FriendsArrive(benchmark::State &state)
{
    Run(state, Names(int(state.range(0)), 1).join(u','), int(state.range(0)));
}

} // namespace

BENCHMARK(BM_StrangersArrive)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(5000)->Arg(100000);
BENCHMARK(BM_FriendsArrive)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(5000)->Arg(100000);

QUILLONX_BENCHMARK_MAIN()
