// A child process for the kill-during-write test: it rewrites one of the client's files
// through the client's own writer, over and over, switching between two versions, until it
// is killed. Before the loop it leaves each version's expected bytes beside the folder
// (<kind>.a and <kind>.b) and prints "ready".
// Usage: quillonx-writer settings <program folder>
#include "app/MainWin.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
bool SaveExpected(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Two settings versions that differ throughout, large enough that a write takes a while.
void SetSettingsVersion(MainWin &win, int version)
{
    const QChar mark = QLatin1Char(version == 0 ? 'a' : 'b');
    for (int key = 0; key < 16; ++key)
        win.Macros[key] = QString(390, mark) + QString::number(key);
    QStringList friends;
    for (int i = 0; i < 2000; ++i)
        friends.append(QString(8, mark) + QString::number(i));
    win.Friends->FriendsList = friends.join(QLatin1Char(','));
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3 || qstrcmp(argv[1], "settings") != 0) {
        std::fprintf(stderr, "usage: quillonx-writer settings <program folder>\n");
        return 2;
    }
    const QString folder = QDir::fromNativeSeparators(QString::fromLocal8Bit(argv[2]));
    FakePlatform fakes;
    MainWin win(fakes.platform(QDir::toNativeSeparators(folder + QLatin1Char('/'))));
    win.Event_Open();
    for (int version = 0; version < 2; ++version) {
        SetSettingsVersion(win, version);
        if (!SaveExpected(folder + (version == 0 ? QStringLiteral("/settings.a") : QStringLiteral("/settings.b")),
                          win.Initiate->FileText()))
            return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (int version = 0;; version ^= 1) {
        SetSettingsVersion(win, version);
        win.Initiate->Write();
    }
}
