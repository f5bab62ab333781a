// The cargo record: which server lines belong to the job list, how a job line is cut into
// its eight fields whatever it holds, and which jobs a Commander is offered.
#include <QTest>

#include "panels/Cargo_Stats.h"

// Checks the job-line helpers of Cargo_Stats: the static ParseJob, JobCells and Admits calls, plus
// GetJob on an instance whose CurrentJob, capturejobs and OfferJob are set by hand.
class TestCargoStats : public QObject {
    Q_OBJECT
private slots:
    // The markers are matched as written: names that hold a marker's word in other letters
    // keep it.
    void parseJob_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("job");
        // Traced: the number is the text before the dot, From runs to " to ", the destination runs
        // to " - ", then come the tons before " tons of ", the commodity up to the next " - ", and
        // the figures before gtu, ig/tn and hcr.
        QTest::newRow("the example")
            << "12. From Tarvo to Quennel Reach - 75 tons of Glassweed - 38gtu 142ig/tn 4hcr"
            << "12,Tarvo,Quennel Reach,75,Glassweed,38,142,4";
        // Only the lowercase " to " splits the names, so "Back To Earth" stays whole, and
        // "HCRalloy" is not taken for the hcr figure.
        QTest::newRow("To and HCR in names")
            << "12. From Back To Earth to Mars - 75 tons of HCRalloy - 38gtu 142ig/tn 4hcr"
            << "12,Back To Earth,Mars,75,HCRalloy,38,142,4";
        QTest::newRow("Of, Gtu, Tons and Ig/Tn in names")
            << "3. From Isle Of Gtu to Fort Tons - 5 tons of Ig/Tn Gems - 1gtu 2ig/tn 3hcr"
            << "3,Isle Of Gtu,Fort Tons,5,Ig/Tn Gems,1,2,3";
    }
    void parseJob()
    {
        QFETCH(QString, line);
        // QTEST fetches the "job" column itself and compares it with the parse.
        QTEST(Cargo_Stats::ParseJob(line), "job");
    }

    // Damaged lines: always eight fields, each a piece of the line as it stands.
    void parseJobOfDamagedLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");   // "" when only the shape is checked
        QTest::newRow("number only") << "7" << "7,,,,,,,";
        QTest::newRow("number and From") << "7. From" << "7,,,,,,,";
        // With no dot, the whole line becomes the number field and the other seven fields stay
        // empty.
        QTest::newRow("no dot") << "3 apples" << "3 apples,,,,,,,";
        QTest::newRow("text before dot") << "x. y" << "x,,,,,,,";
        QTest::newRow("empty") << "" << ",,,,,,,";
        // Here too the whole line fills the first field, and " to " still splits off "to -" as the
        // fourth field.
        QTest::newRow("dash first") << "- to -" << "- to -,,,to -,,,,";
        // These rows have no single right answer, so only the eight-field shape and the substring
        // rule below apply.
        QTest::newRow("only markers") << ". From  to - tons of - gtu ig/tnhcr" << "";
        QTest::newRow("markers reversed") << "hcr ig/tn gtu - of tons - to From ." << "";
        QTest::newRow("markers at the end") << "1. hcr ig/tn gtu  of  tons  to From" << "";
        // Long inputs check that the parse ends and still gives eight fields, whatever the length.
        QTest::newRow("10 kB") << QStringLiteral("5. From ") + QString(10240, u'x') << "";
        QTest::newRow("10 kB of markers")
            << QStringLiteral(" tons - of gtu ig/tn hcr From to .").repeated(300) << "";
    }
    void parseJobOfDamagedLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        const QString job = Cargo_Stats::ParseJob(line);
        const QStringList fields = job.split(u',');
        // Splitting on commas works here because none of these lines holds a comma of its own.
        QCOMPARE(fields.size(), Cargo_Stats::kFields);
        for (const QString &field : fields)
            QVERIFY2(line.contains(field), qPrintable(field));
        if (!expected.isEmpty())
            QCOMPARE(job, expected);
    }

    // A comma in a field is not escaped: the job text then has more than eight fields, and
    // its cells are the first eight.
    void aCommaShiftsTheCells()
    {
        const QString job = Cargo_Stats::ParseJob(
            QStringLiteral("4. From Tarvo to Reach - 5 tons of Salt, Fine - 1gtu 2ig/tn 3hcr"));
        // The comma in "Salt, Fine" adds one split, so the text has nine pieces.
        QCOMPARE(job.split(u',').size(), 9);
        // JobCells keeps the first eight pieces as they are, leading space included, so "2" takes
        // the last cell and "3" is dropped.
        QCOMPARE(Cargo_Stats::JobCells(job),
                 QStringList({"4", "Tarvo", "Reach", "5", "Salt", " Fine", "1", "2"}));
        // A short text is padded with empty cells up to eight.
        QCOMPARE(Cargo_Stats::JobCells(QStringLiteral("1,a")),
                 QStringList({"1", "a", "", "", "", "", "", ""}));
    }

    void getJob_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("belongs");
        QTest::addColumn<bool>("offered");
        const QString job = QStringLiteral("12. From Tarvo to Reach - 7 tons of Gin - 3gtu 9ig/tn 1hcr");
        QTest::newRow("job line") << job << true << true;
        // A header counts whatever its letter case, but it is never offered as a job.
        QTest::newRow("header") << "Work available at the Tarvo board." << true << false;
        QTest::newRow("header, other case") << "work AVAILABLE" << true << false;
        // A line belongs only when it starts with a number above zero; "0." fails unless the
        // header words appear.
        QTest::newRow("job number 0") << "0. From Tarvo to Reach" << false << false;
        QTest::newRow("number 0, header") << "0. Work available" << true << false;
        QTest::newRow("sentence") << "The board is empty." << false << false;
        // A number with no dot still counts, and leading blanks, leading zeros and a number too
        // large for an int are all accepted.
        QTest::newRow("no dot, number first") << "5 tons waiting" << true << true;
        QTest::newRow("blank before number") << "  3. From A to B" << true << true;
        QTest::newRow("negative") << "-3. From A to B" << false << false;
        QTest::newRow("huge number") << "99999999999999999999. x" << true << true;
        QTest::newRow("zeros then digit") << "007. x" << true << true;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("dot first") << ".5 x" << false << false;
    }
    void getJob()
    {
        QFETCH(QString, line);
        QFETCH(bool, belongs);
        QFETCH(bool, offered);
        Cargo_Stats cargo;
        // These values are set before the call so the test can show that GetJob leaves them
        // unchanged.
        cargo.CurrentJob = QStringLiteral("1,a,b,1,c,1,1,1");
        cargo.capturejobs = true;
        QStringList jobs;
        cargo.OfferJob = [&jobs](const QString &j) { jobs << j; };
        QCOMPARE(cargo.GetJob(line), belongs);
        QCOMPARE(jobs, offered ? QStringList{Cargo_Stats::ParseJob(line)} : QStringList());
        QCOMPARE(cargo.CurrentJob, QStringLiteral("1,a,b,1,c,1,1,1"));
        QVERIFY(cargo.capturejobs);
        // With no workboard to take it, a job line still belongs to the list.
        cargo.OfferJob = nullptr;
        QCOMPARE(cargo.GetJob(line), belongs);
    }

    void rankRules_data()
    {
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("listed");
        // For a Commander, both names must match case-insensitively somewhere in the admitted
        // text.
        QTest::newRow("Sol to Sol") << "Commander" << "Mars" << "Titan" << true;
        QTest::newRow("two words") << "Commander" << "The Lattice" << "Silk" << true;
        QTest::newRow("to outside") << "Commander" << "Mars" << "Tarvo" << false;
        QTest::newRow("from outside") << "Commander" << "Tarvo" << "Mars" << false;
        // A fragment such as "Ear", or a span over a comma such as "Mars,Ve", is enough; an empty
        // name is not.
        QTest::newRow("part of a name") << "Commander" << "Ear" << "Mars" << true;
        QTest::newRow("across a comma") << "Commander" << "Mars,Ve" << "Rhea" << true;
        QTest::newRow("letter case") << "Commander" << "mars" << "TITAN" << true;
        QTest::newRow("empty name") << "Commander" << "" << "Mars" << false;
        // Any other rank, even an empty one, admits every route.
        QTest::newRow("other rank") << "Captain" << "Tarvo" << "Reach" << true;
        QTest::newRow("no rank yet") << "" << "" << "" << true;
    }
    void rankRules()
    {
        QFETCH(QString, rank);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, listed);
        QCOMPARE(Cargo_Stats::Admits(rank, from, to), listed);
    }
};

// No widgets are made, so no QApplication is needed.
QTEST_APPLESS_MAIN(TestCargoStats)
#include "tst_cargo_stats.moc"
