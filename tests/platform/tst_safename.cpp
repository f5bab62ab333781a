// File names made from server text stay inside their folder.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "platform/SafeName.h"

// Checks that SafeFileName turns server text into a file name with the extension appended, or into
// an empty string when the text could reach outside one file in its folder. A table pairs texts
// with expected names, and a second test joins accepted names to a real temporary folder and
// checks where they land.
class TestSafeName : public QObject {
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void staysInsideFolder();
};

void TestSafeName::names_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Cereals" << "Cereals.bmp";
    QTest::newRow("case and blanks kept") << "Tau Ridge" << "Tau Ridge.bmp";
    QTest::newRow("dots inside") << "a..b" << "a..b.bmp";
    QTest::newRow("no-one") << "no-one" << "no-one.bmp";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("climbs") << "../../x" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("backslash") << "..\\x" << "";
    QTest::newRow("colon") << "c:x" << "";
    QTest::newRow("newline") << "a\nb" << "";
    QTest::newRow("nul") << QString(QChar(0)) + "x" << "";
    QTest::newRow("delete") << QString("a") + QChar(0x7f) << "";
    // The file name, extension included, in at most 255 bytes on disk.
    QTest::newRow("255 bytes") << QString(251, 'n') << QString(251, 'n') + ".bmp";
    // 252 letters plus the four bytes of ".bmp" make 256, one byte past the limit, so the text is
    // refused.
    QTest::newRow("256 bytes") << QString(252, 'n') << "";
    QTest::newRow("300 letters") << QString(300, 'n') << "";
    // Each é takes two bytes on disk, so 126 of them give 252 bytes, and 256 with ".bmp": refused
    // at only 126 characters.
    QTest::newRow("accents take two bytes") << QString(126, QChar(0xe9)) << "";
}

void TestSafeName::names()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SafeFileName(text, ".bmp"), expected);
}

void TestSafeName::staysInsideFolder()
{
    // Whatever is accepted names a file directly in the folder it is joined to.
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // Odd-looking texts that must still be accepted, as the next check requires a non-empty name.
    for (const QString &text : {QString("x"), QString("..."), QString(" .."), QString("~"), QString("-rf")}) {
        const QString name = SafeFileName(text, ".xml");
        QVERIFY(!name.isEmpty());
        const QFileInfo info(folder.filePath(name));
        // Equal cleaned parent paths show that the joined name sits directly in the folder.
        QCOMPARE(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(folder.absolutePath()));
    }
}

QTEST_APPLESS_MAIN(TestSafeName)
#include "tst_safename.moc"
