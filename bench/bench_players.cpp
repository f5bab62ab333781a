// A full game's players: 100,000 arrivals with distinct names, in no particular order, then
// the same players leaving in another order, each as "s-add-player" and "s-remove-player"
// lines through the receive path of a real main window shown offscreen; against the same
// count of plain text lines through the same path, in the same run.
#include "BenchMain.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

#include "mainwindow/FormWidgets.h"
#include "support/MainWinFixture.h"

namespace {

constexpr int kPlayers = 100000;
constexpr qsizetype kChunk = 64 * 1024;   // about what one socket read hands over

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

struct InGameWindow {
    MainWinFixture f;
    MainWin *w = nullptr;
    InGameWindow()
    {
        w = &f.open();
        w->status = 6;
        w->show();
        QTest::qWaitForWindowExposed(w);
    }
    void feed(const QByteArray &bytes)
    {
        for (qsizetype from = 0; from < bytes.size(); from += kChunk) {
            w->ReceiveBytes(bytes.mid(from, kChunk));
            QCoreApplication::processEvents();   // the window lays out and paints between reads
        }
    }
    void reset()
    {
        w->PlayerListBox->clear();
        w->Players->PlayerName.clear();
        for (QPlainTextEdit *pane : {w->MainEditField, w->StoryEditField, w->SubEditField})
            pane->clear();
        QCoreApplication::processEvents();
    }
};

void BM_PlainTextLines(benchmark::State &state)
{
    InGameWindow s;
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
    InGameWindow s;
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
    InGameWindow s;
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
