// One very long line of each kind a server can send, at 1, 2, 4 and 8 MiB, taken whole by a
// shown main window in tag mode (framed, walked, dispatched, put in its panes, lists and
// labels, and painted), against bare line splitting of the same bytes in the same run. The
// cost must grow with the length and no faster: the ratio to splitting stays flat.
#include "BenchMain.h"
#include "settings/AlertOptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>

#include "support/LongText.h"
#include "support/MainWinFixture.h"

namespace {

struct Kind {
    const char *name;
    QByteArray (*before)();                 // sent first, outside the long line; may be empty
    QByteArray (*line)(qsizetype bytes);    // the long line, without its line end
    qsizetype read = 0;                     // bytes per socket read; 0: the whole line in one
};

QByteArray Nothing() { return QByteArray(); }
QByteArray OpenDescription() { return "<s-new-loc name='Dock' loc-num='12' n='1'>The dock is busy."; }
QByteArray OpenExamine() { return "<s-examine-start name='Zed' rank='Captain'/>"; }

const Kind kKinds[] = {
    {"plain", Nothing, [](qsizetype n) { return LongWords(n); }},
    {"plain ending >", Nothing, [](qsizetype n) { return LongWords(n) + ">"; }},
    {"plain, one word", Nothing, [](qsizetype n) { return QByteArray(n, 'x'); }},
    {"entities", Nothing, [](qsizetype n) { return Repeated("&amp;&lt;&gt;&quot;&apos;", n); }},
    {"description line", OpenDescription, [](qsizetype n) { return LongWords(n); }},
    {"description end", OpenDescription, [](qsizetype n) { return LongWords(n) + "</s-new-loc>"; }},
    {"new-loc name", Nothing,
     [](qsizetype n) { return "<s-new-loc name='" + LongWords(n) + "' loc-num='12' n='1'>Here.</s-new-loc>"; }},
    {"new-loc text", Nothing,
     [](qsizetype n) { return "<s-new-loc name='Dock' loc-num='12' n='1'>" + LongWords(n); }},
    {"new-loc apostrophes", Nothing, [](qsizetype n) { return "<s-new-loc " + QByteArray(n, '\'') + ">"; }},
    {"new-loc exits", Nothing,
     [](qsizetype n) { return "<s-new-loc name='Dock' loc-num='12' " + Repeated("n='1' ", n) + ">Here.</s-new-loc>"; }},
    {"unclosed tag", Nothing, [](qsizetype n) { return "<s-contents name='" + LongWords(n); }},
    {"unknown tag", Nothing, [](qsizetype n) { return "<s-weather sky='" + LongWords(n) + "'/>"; }},
    {"contents name", Nothing, [](qsizetype n) { return "<s-contents name='" + LongWords(n) + "'>A crate.</s-contents>"; }},
    {"player-stats", Nothing,
     [](qsizetype n) { return "<s-player-stats name='" + LongWords(n) + "' rank='" + LongWords(64) + "' stat='cash' amount='1'/>"; }},
    {"player-stats apostrophes", Nothing, [](qsizetype n) { return "<s-player-stats " + QByteArray(n, '\'') + "/>"; }},
    {"ship-stats class", Nothing,
     [](qsizetype n) { return "<s-ship-stats class='" + LongWords(n) + "' stat='fuel' max='100' cur='80'/>"; }},
    {"add-player", Nothing, [](qsizetype n) { return "<s-add-player name='" + LongWords(n) + "' rank='3'/>"; }},
    {"new-map", Nothing,
     [](qsizetype n) { return "<s-new-map system='Sol' name='" + LongWords(n) + "' owner='Nobody'/>"; }},
    {"add-factory", Nothing, [](qsizetype n) { return "<s-add-factory output='" + LongWords(n) + "'/>"; }},
    {"exchange name", Nothing, [](qsizetype n) { return "<s-exchange name='" + LongWords(n) + "'/>"; }},
    {"exch-sell name", Nothing,
     [](qsizetype n) { return "<s-exch-sell name='" + LongWords(n) + "' stock='500' price='12'/>"; }},
    {"default", Nothing, [](qsizetype n) { return "<s-default>" + LongWords(n) + "</s-default>"; }},
    {"tight-beam", Nothing, [](qsizetype n) { return "<s-tb name='Zed'>" + LongWords(n) + "</s-tb>"; }},
    {"tight-beam partner", Nothing, [](qsizetype n) { return "<s-tb name='Ann'>" + LongWords(n) + "</s-tb>"; }},
    {"examine", OpenExamine, [](qsizetype n) { return "<s-examine>" + LongWords(n) + "</s-examine>"; }},
    {"sound name", Nothing, [](qsizetype n) { return "<s-sound name='" + LongWords(n) + "'/>"; }},
    // As a socket hands them over: the framer takes each MiB without an end as a line.
    {"plain, 64 KiB reads", Nothing, [](qsizetype n) { return LongWords(n); }, 64 * 1024},
    {"new-loc name, 64 KiB reads", Nothing,
     [](qsizetype n) { return "<s-new-loc name='" + LongWords(n) + "' loc-num='12' n='1'>Here.</s-new-loc>"; }, 64 * 1024},
};

struct Window {
    MainWinFixture f;
    MainWin *w = nullptr;
    bool ok = false;
    Window()
    {
        w = &f.open();
        w->show();
        ok = QTest::qWaitForWindowExposed(w) && f.connectInGame();
        // Every copy a line can make is made: streams shown, speech and sounds on.
        w->scrollback_receive = true;
        w->scrollback_send = true;
        w->Alerts().SoundFX = true;
        w->Speech->Status = true;
        w->Speech->Locations = true;
        w->Speech->Welcome = true;
        w->Speech->Warnings = true;
        w->TBName = QStringLiteral("Ann");
    }
    void fresh()
    {
        for (QPlainTextEdit *pane : {w->MainEditField, w->StoryEditField, w->SubEditField, w->ScrollbackEditField,
                                     w->LocationEditField, w->ExamineEditField, w->TightBeamEditField})
            pane->clear();
        w->more2come = false;
        w->Framer.reset();
        QCoreApplication::processEvents();
    }
};

Window &TheWindow()
{
    static Window window;
    return window;
}

// What the baseline does with the bytes: find the line ends and nothing else.
qsizetype SplitLines(const QByteArray &bytes)
{
    qsizetype lines = 0;
    for (const QByteArray &line : bytes.split('\n'))
        lines += line.isEmpty() ? 0 : 1;
    return lines;
}

// Splitting one line takes a few milliseconds, so the fastest of a few tries is the figure
// least disturbed by the rest of the machine.
qint64 SplitNs(const QByteArray &bytes)
{
    qint64 best = std::numeric_limits<qint64>::max();
    QElapsedTimer clock;
    for (int i = 0; i < 5; ++i) {
        clock.start();
        benchmark::DoNotOptimize(SplitLines(bytes));
        best = std::min(best, clock.nsecsElapsed());
    }
    return best;
}

void BM_LongLine(benchmark::State &state, const Kind &kind)
{
    const qsizetype bytes = qsizetype(state.range(0)) * 1024 * 1024;
    const QByteArray before = kind.before();
    const QByteArray line = kind.line(bytes) + "\r\n";
    Window &win = TheWindow();
    if (!win.ok) {
        state.SkipWithError("no connection to the scripted server");
        return;
    }
    MainWin &w = *win.w;
    qint64 receiveNs = 0, splitNs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        win.fresh();
        if (!before.isEmpty())
            w.ReceiveBytes(before + "\r\n");
        splitNs += SplitNs(line);
        state.ResumeTiming();
        clock.start();
        if (kind.read > 0) {
            for (qsizetype from = 0; from < line.size(); from += kind.read)
                w.ReceiveBytes(line.mid(from, kind.read));
        } else {
            w.ReceiveBytes(line);
        }
        // What a player waits for: the window drawn again with the line in it.
        QCoreApplication::processEvents();
        w.repaint();
        receiveNs += clock.nsecsElapsed();
    }
    state.counters["MiB"] = double(state.range(0));
    state.counters["x bare splitting"] = splitNs > 0 ? double(receiveNs) / double(splitNs) : 0.0;
    state.counters["ms per MiB"] = double(receiveNs) / 1e6 / double(state.iterations()) / double(state.range(0));
}

const bool kRegistered = [] {
    for (const Kind &kind : kKinds)
        benchmark::RegisterBenchmark(kind.name, BM_LongLine, kind)
            ->Arg(1)->Arg(2)->Arg(4)->Arg(8)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    return true;
}();

} // namespace

QUILLONX_BENCHMARK_MAIN()
