// The program's folder stands alone: copied out of the build, it starts and plays with what
// it holds and nothing of the build tree.
#include "E2eSupport.h"

namespace {
// The files of the client's own (the program and its libraries) that the process has
// mapped, each checked to lie outside `buildTree`; what lay inside it, where anything did.
QString MappedFiles(qint64 pid, const QString &buildTree, QStringList &own)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return maps.errorString();
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf('/');
        if (at < 0)
            continue;
        const QString file = QString::fromLocal8Bit(line.mid(at));
        if (file.startsWith(buildTree))
            return file + QStringLiteral(" is the build's");
        if (file.contains(QLatin1String("quillonx")) && !own.contains(file))
            own.append(file);
    }
    return QString();
}
}

class TestEndToEndFolder : public QObject {
    Q_OBJECT
    PortLock portLock;
private Q_SLOTS:
    void initTestCase() { QVERIFY2(portLock.take(), "another run kept the game's port for four minutes"); }
    void copiedFolderStartsOnItsOwn();
};

void TestEndToEndFolder::copiedFolderStartsOnItsOwn()
{
    const QString built = QStringLiteral(QUILLONX_BUILT_BIN_DIR);
    const QString buildTree = QFileInfo(built).path() + QLatin1Char('/');
    GameRun play;
    play.host = QStringLiteral(QUILLONX_BUILT_HOST);
    play.run.wholeCopyOf = built;
    const QString copy = play.run.folder.path() + QLatin1Char('/');
    QVERIFY2(!copy.startsWith(buildTree), "the temporary folder lies in the build tree");
    // Nothing of the environment points back into the build.
    qunsetenv("LD_LIBRARY_PATH");

    // A build for the players' game server starts; one for this machine also plays here.
    const bool playsHere = play.host == QLatin1String("localhost") || play.host == QLatin1String("127.0.0.1");
    if (playsHere) {
        const QString failed = play.start(PreparedSettings());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(play.explore(3), "the rooms sent were never taken in");
    } else {
        QVERIFY(play.run.prepare(PreparedSettings()));
        QVERIFY2(play.run.start(true), qPrintable(play.run.x.error));
        play.main = play.run.xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
        QVERIFY2(!play.main.isEmpty(), "the main window never showed");
    }

    QStringList own;
    const QString inBuild = MappedFiles(play.run.client.processId(), buildTree, own);
    QVERIFY2(inBuild.isEmpty(), qPrintable(inBuild));
    for (const char *name : {"quillonx", "libquillonx_core.so", "libquillonx_records.so"})
        QVERIFY2(own.contains(copy + QLatin1String(name)), qPrintable(own.join(QLatin1Char(' '))));

    QVERIFY(play.run.quit(play.main) >= 0);
    QCOMPARE(play.run.client.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEndFolder)
#include "tst_e2e_folder.moc"
