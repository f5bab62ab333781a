// The cargo job lines: whatever the server sends while jobs are captured.
#include "FuzzTarget.h"

#include "panels/Cargo_Stats.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromLatin1(FuzzBytes(data, size));
    Cargo_Stats cargo;
    cargo.capturejobs = true;
    QString offered;
    cargo.OfferJob = [&offered](const QString &job) { offered = job; };
    (void)cargo.GetJob(line);
    const QString job = Cargo_Stats::ParseJob(line);
    // Every job has its eight cells, whatever the line held.
    if (Cargo_Stats::JobCells(job).size() != Cargo_Stats::kFields)
        std::abort();
    if (!offered.isEmpty() && Cargo_Stats::JobCells(offered).size() != Cargo_Stats::kFields)
        std::abort();
    const QStringList cells = Cargo_Stats::JobCells(job);
    (void)Cargo_Stats::Admits(QStringLiteral("Commander"), cells.value(1), cells.value(2));
    return 0;
}
