// The big map at 1600 x 1200 with all 4096 rooms known: the redraw a step onto a known
// room makes, against a plain fill of the same picture in the same run.
#include "BenchMain.h"

#include "support/MainWinFixture.h"

namespace {

struct BigMap {
    MainWinFixture f;
    MainWin *win = nullptr;
    BigMap()
    {
        win = &f.open();
        win->status = Status::InGame;
        win->ProcessLine(QStringLiteral("<s-new-map system='Sol' name='Tau Ridge' owner='Ann'/>"));
        for (int n = 0; n < 4096; ++n)
            win->ProcessLine(QStringLiteral("<s-new-loc name='Room %1' loc-num='%1' n='' e='' se='' sw=''>").arg(n));
        win->MapImage = QImage(1600, 1200, QImage::Format_RGB16);
        win->UpdateMapAll(false);
    }
};

BigMap &Map()
{
    // Never destroyed: its window must not outlive the application's end.
    static BigMap *map = new BigMap;
    return *map;
}

void BM_PlainFill(benchmark::State &state)
{
    MainWin &win = *Map().win;
    for (auto _ : state) {
        win.MapImage.fill(Qt::white);
        benchmark::DoNotOptimize(win.MapImage.constBits());
    }
}

// What the location handler does to the maps for a known room with the same exits.
void BM_RedrawAfterOneStep(benchmark::State &state)
{
    MainWin &win = *Map().win;
    int n = 2000;
    for (auto _ : state) {
        const QString from = win.CurrentLoc;
        n = n == 2000 ? 2001 : 2000;
        win.CurrentLoc = QString::number(n);
        win.Map->UpdateMapGridLocation(from, 2);
        win.UpdateMapLocation(from);
        win.Map->UpdateMapGridLocation(win.CurrentLoc, 1);
        win.UpdateSmallMap();
        win.UpdateMapAll(false);
        benchmark::DoNotOptimize(win.MapImage.constBits());
    }
}

}

BENCHMARK(BM_PlainFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawAfterOneStep)->Unit(benchmark::kMicrosecond);

QUILLONX_BENCHMARK_MAIN()
