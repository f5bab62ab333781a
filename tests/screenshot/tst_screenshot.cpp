// `make screenshot` after `make run`: the tool draws each picture from a program folder of its
// own, so the player's stored layout never reaches the pictures, and the player's folder is
// left as it was.
#include "support/FakePlatform.h"
#include "support/Patience.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder under the root, a file with a hash of its bytes.
QMap<QString, QByteArray> Listing(const QString &root)
{
    QMap<QString, QByteArray> listing;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        listing.insert(QDir(root).relativeFilePath(path),
                       it.fileInfo().isDir() ? QByteArray("folder")
                                             : QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha256));
    }
    return listing;
}

// What `make run` leaves: the form's size with the panels and plates off, the layout that
// mainwindow.png shows.
const QByteArray kStoredLayout = "<?xml version=\"1.0\" ?>\r\n\r\n<init-file>\r\n\r\n"
                                 "   <size width='1000' height='762'/>\r\n"
                                 "   <stats-panel visible='false'/>\r\n"
                                 "   <moves-box visible='false'/>\r\n"
                                 "   <status-bars visible='false'/>\r\n"
                                 "\r\n</init-file>\r\n";
}

class TestScreenshot : public QObject {
    Q_OBJECT
private slots:
    void playersSettingsLeaveThePicturesAlone();
};

void TestScreenshot::playersSettingsLeaveThePicturesAlone()
{
    // The program's folder as the build makes it, the tool in it, and the player's settings.
    FakeProgramFolder program;
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString tool = program.path() + QStringLiteral("quillonx-screenshot");
    QVERIFY(QFile::copy(QStringLiteral(QUILLONX_SCREENSHOT), tool));
    QVERIFY(QFile::setPermissions(tool, QFile::permissions(QStringLiteral(QUILLONX_SCREENSHOT))));
    QVERIFY(LinkProgramLibraries(program.dir.path()));
    const QString settings = program.dataPath(QString(), QStringLiteral("init.xml"));
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kStoredLayout) == kStoredLayout.size());
    }
    const QMap<QString, QByteArray> before = Listing(program.dir.path());

    QProcess shots;
    shots.start(tool, {out.path()});
    QVERIFY2(shots.waitForStarted(-1), qPrintable(shots.errorString()));
    // Several windows drawn, each given time to settle: the machine's pace, no clock here.
    WaitUntil([&] { return shots.state() == QProcess::NotRunning; });
    const QByteArray said = shots.readAllStandardError();
    QVERIFY2(shots.exitStatus() == QProcess::NormalExit && shots.exitCode() == 0, said.constData());

    // Each layout picture shows its own mode and size.
    const QByteArray form = ReadAll(out.filePath(QStringLiteral("mainwindow.png")));
    QVERIFY(!form.isEmpty());
    for (const char *file : {"layout-strip-panel-moves.png", "layout-plates-panel.png", "layout-strip-moves-short.png"}) {
        const QByteArray layout = ReadAll(out.filePath(QLatin1String(file)));
        QVERIFY2(!layout.isEmpty(), file);
        QVERIFY2(layout != form, file);
    }
    // The player's folder as it was: the settings byte for byte, no map or log left behind.
    QCOMPARE(ReadAll(settings), kStoredLayout);
    QCOMPARE(Listing(program.dir.path()), before);
}

QTEST_GUILESS_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
