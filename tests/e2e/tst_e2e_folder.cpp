// The program's folder stands alone: copied out of the build, it starts with what it holds
// and nothing of the build tree.
#include "E2eSupport.h"

class TestEndToEndFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copiedFolderStartsOnItsOwn();
};

void TestEndToEndFolder::copiedFolderStartsOnItsOwn()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (scripts/install-deps installs it)");
    const QString built = QStringLiteral(QUILLONX_BUILT_BIN_DIR);
    const QString buildTree = QFileInfo(built).path() + QLatin1Char('/');
    LoneRun run;
    QVERIFY(run.folder.isValid());
    const QString copy = run.folder.path() + QLatin1Char('/');
    QVERIFY2(!copy.startsWith(buildTree), "the temporary folder lies in the build tree");
    CopyTree(built, run.folder.path());
    // Nothing of the environment points back into the build.
    qunsetenv("LD_LIBRARY_PATH");
    QVERIFY2(run.start(), qPrintable(run.x.error));
    const QString main = run.xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");

    // Every file of the client's that the process has mapped is the copy's.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(run.client.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QStringList own;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf('/');
        if (at < 0)
            continue;
        const QString file = QString::fromLocal8Bit(line.mid(at));
        QVERIFY2(!file.startsWith(buildTree), qPrintable(file + QStringLiteral(" is the build's")));
        if (file.startsWith(copy) && !own.contains(file))
            own.append(file);
    }
    for (const char *name : {"quillonx", "libquillonx_core.so", "libquillonx_records.so"})
        QVERIFY2(own.contains(copy + QLatin1String(name)), name);

    QVERIFY(run.quit(main) >= 0);
    QCOMPARE(run.client.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEndFolder)
#include "tst_e2e_folder.moc"
