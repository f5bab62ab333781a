// The automap grid of a fully walked planet (4096 locations, each with exits): one new
// location added as a step onto it adds it, against a full rebuild of the same grid in the
// same run.
#include "BenchMain.h"

#include <chrono>

#include "support/MainWinFixture.h"

namespace {

struct WalkedPlanet {
    MainWinFixture f;
    VexMap *map = nullptr;
    WalkedPlanet()
    {
        f.open();
        map = f.win->Map.get();
        static const char *exits[] = {"n,e,s,w", "ne,sw", "se,nw,u", "e,w,d", "n,s,ne,se,sw,nw"};
        for (int n = 0; n < 4096; ++n)
            map->AddNewLocation(QStringLiteral("Room &amp; %1").arg(n), QString::number(n),
                                QString::fromLatin1(exits[n % 5]));
        f.win->CurrentLoc = QStringLiteral("2080");
        map->UpdateMapGridAll();
    }
};

WalkedPlanet &Planet()
{
    // Never destroyed: its window must not outlive the application's end.
    static WalkedPlanet *planet = new WalkedPlanet;
    return *planet;
}

void BM_FullGridRebuild(benchmark::State &state)
{
    VexMap &map = *Planet().map;
    for (auto _ : state) {
        map.UpdateMapGridAll();
        benchmark::DoNotOptimize(map.MapGrid[1][1]);
    }
}

void BM_OneLocationAdded(benchmark::State &state)
{
    WalkedPlanet &planet = Planet();
    VexMap &map = *planet.map;
    int n = 0;
    for (auto _ : state) {
        // Take one location out untimed, then time what a step onto it as a new room costs.
        const QString number = QString::number(n);
        const QString name = map.LocName.take(number);
        const QString exits = map.LocExits.take(number);
        map.LocIndex.removeOne(number);
        planet.f.win->CurrentLoc = number;
        const auto start = std::chrono::steady_clock::now();
        map.AddNewLocation(name, number, exits);
        map.UpdateMapGridNewLocation(number);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        n = (n + 1) % 4096;
    }
}

}

BENCHMARK(BM_FullGridRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneLocationAdded)->UseManualTime()->Unit(benchmark::kMicrosecond);

QUILLONX_BENCHMARK_MAIN()
