#pragma once
// The main of every benchmark program: a Qt application on the offscreen platform, so the
// windows measured are real ones, shown but never on a screen.
#include <benchmark/benchmark.h>

#include <QApplication>

#define QUILLONX_BENCHMARK_MAIN()                                \
    int main(int argc, char **argv)                              \
    {                                                            \
        qputenv("QT_QPA_PLATFORM", "offscreen");                 \
        QApplication app(argc, argv);                            \
        benchmark::Initialize(&argc, argv);                      \
        benchmark::RunSpecifiedBenchmarks();                     \
        benchmark::Shutdown();                                   \
        return 0;                                                \
    }
