// Options > Speech with a big pronunciation dictionary: the speech window opened through
// its menu command in a running main window shown offscreen, with arg(0) words held, until
// it is shown with every word listed; against the same window with no word held, in the
// same run.
#include "BenchMain.h"

#include <QAction>
#include <QTest>

#include "alerts/SpeechWin.h"
#include "mainwindow/FormWidgets.h"
#include "mainwindow/Menus.h"
#include "support/MainWinFixture.h"

namespace {

struct Window {
    MainWinFixture f;
    MainWin *w = nullptr;
    explicit Window(int words)
    {
        w = &f.open();
        w->show();
        (void)QTest::qWaitForWindowExposed(w);
        // Words in no order of the list's, as a dictionary grown over many sessions is.
        for (int i = 0; i < words; ++i) {
            const int n = int((quint64(i) * 7919) % quint64(words));
            w->Speech->Pronounciation.Insert(QStringLiteral("Word%1").arg(n), QStringLiteral("werd %1").arg(n));
        }
    }
    void open() { w->MainMenuBar->Item(QStringLiteral("OptionsSpeech"))->trigger(); }
    void close()
    {
        w->speechWin->close();
        (void)QTest::qWaitFor([this] { return !w->speechWin; });
    }
};

void Run(benchmark::State &state, int words)
{
    Window s(words);
    for (auto _ : state) {
        s.open();
        (void)QTest::qWaitForWindowExposed(s.w->speechWin);
        state.PauseTiming();
        if (s.w->speechWin->PronounceListBox->topLevelItemCount() != words)
            state.SkipWithError("not every word was listed");
        s.close();
        state.ResumeTiming();
    }
}

void BM_SpeechWinEmpty(benchmark::State &state)
{
    Run(state, 0);
}

void BM_SpeechWinOpens(benchmark::State &state)
{
    Run(state, int(state.range(0)));
}

} // namespace

BENCHMARK(BM_SpeechWinEmpty)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SpeechWinOpens)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(2000)->Arg(10000)->Arg(40000);

QUILLONX_BENCHMARK_MAIN()
