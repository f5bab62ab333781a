// A child process for the kill-during-write test: it rewrites one of the client's files
// through the client's own writer, over and over, switching between two versions, until it
// is killed. Before the loop it leaves each version's expected bytes beside the folder
// (<kind>.a and <kind>.b), prints "ready" and waits for a line on its input: a writer that
// is ready does not take the machine from the others still starting. In the loop it prints
// a "." after each finished write, so the test can place its kill after a number of whole
// writes however slow the machine is.
// Usage: quillonx-writer settings|dict|map <program folder>
#include "app/MainWin.h"
#include "settings/MacroOptions.h"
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
        win.MacroKeys().Macros[key] = QString(390, mark) + QString::number(key);
    QStringList friends;
    for (int i = 0; i < 2000; ++i)
        friends.append(QString(8, mark) + QString::number(i));
    win.Friends->FriendsList = friends.join(QLatin1Char(','));
}

void SetDictionaryVersion(MainWin &win, int version)
{
    const QString mark(4, QLatin1Char(version == 0 ? 'a' : 'b'));
    win.Speech->Pronounciation.clear();
    for (int i = 0; i < 2000; ++i)
        win.Speech->Pronounciation.Insert(mark + QString::number(i), QStringLiteral("spoken ") + mark);
}

// A planet of two thousand known locations, named after the version.
void SetMapVersion(MainWin &win, int version)
{
    const QString mark(4, QLatin1Char(version == 0 ? 'a' : 'b'));
    VexMap &map = *win.Map;
    map.CurrentMap = map.Name = QStringLiteral("Tau Ridge");
    map.LocIndex.clear();
    map.LocName.clear();
    map.LocExits.clear();
    for (int i = 0; i < 2000; ++i) {
        const QString number = QString::number(i);
        map.LocIndex.append(number);
        map.LocName.insert(number, mark + number);
        map.LocExits.insert(number, QStringLiteral("n,s"));
    }
}

struct Kind {
    const char *name;
    void (*setVersion)(MainWin &, int);
    QByteArray (*bytes)(MainWin &);
    void (*write)(MainWin &);
};

const Kind kKinds[] = {
    {"settings", SetSettingsVersion, [](MainWin &w) { return w.Initiate->FileText(); },
     [](MainWin &w) { w.Initiate->Write(); }},
    {"dict", SetDictionaryVersion, [](MainWin &w) { return w.Speech->DictionaryText(); },
     [](MainWin &w) { w.Speech->WriteDictionary(); }},
    {"map", SetMapVersion, [](MainWin &w) { return w.Map->MapFileBytes(); },
     [](MainWin &w) { w.Map->SaveMap(); }},
};
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Kind *kind = nullptr;
    for (const Kind &k : kKinds)
        if (argc >= 3 && qstrcmp(argv[1], k.name) == 0)
            kind = &k;
    if (!kind) {
        std::fprintf(stderr, "usage: quillonx-writer settings|dict|map <program folder>\n");
        return 2;
    }
    const QString folder = QDir::fromNativeSeparators(QString::fromLocal8Bit(argv[2]));
    FakePlatform fakes;
    MainWin win(fakes.platform(QDir::toNativeSeparators(folder + QLatin1Char('/'))));
    win.Event_Open();
    for (int version = 0; version < 2; ++version) {
        kind->setVersion(win, version);
        const QString expected = folder + QLatin1Char('/') + QLatin1String(kind->name)
            + QLatin1String(version == 0 ? ".a" : ".b");
        if (!SaveExpected(expected, kind->bytes(win)))
            return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    for (int version = 0;; version ^= 1) {
        kind->setVersion(win, version);
        kind->write(win);
        std::putchar('.');
        std::fflush(stdout);
    }
}
