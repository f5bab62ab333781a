#pragma once
// The cargo job being worked, whether job lines are being captured, and how the server's
// job lines become the workboard's rows.
#include <QString>
#include <QStringList>
#include <functional>

class Cargo_Stats {
public:
    // A job has this many fields; a job text is them joined by ",".
    static constexpr int kFields = 8;
    // The Sol system's planets: the only ones a Commander is offered work between.
    static const QString SolPlanets;

    // Whether the line belongs to the job list: a job line (a number above 0 before its
    // first ".") or the list's header. A job line is also offered through OfferJob.
    bool GetJob(const QString &text);
    // The job line cut at its markers into eight fields joined by ","; never fails, whatever
    // the line holds.
    static QString ParseJob(const QString &line);
    void ClearCurrentJob();

    // A job text's cells: its first eight fields, with "" for any it lacks.
    static QStringList JobCells(const QString &job);
    // Whether a job between these planets is listed for an avatar of this rank: a Commander
    // works the Sol system only.
    static bool Admits(const QString &rank, const QString &from, const QString &to);

    // Where GetJob hands each job text: the workboard's list while it is open.
    std::function<void(const QString &job)> OfferJob;

    QString CurrentJob;
    bool capturejobs = false;
};
