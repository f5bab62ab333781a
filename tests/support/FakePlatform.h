#pragma once
// Stand-ins for the platform services that record what they were asked.
#include "platform/Platform.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>

struct FakeSpeaker : Speaker {
    QStringList spoken;
    void say(const QString &text) override { spoken.append(text); }
};

struct FakeSoundPlayer : SoundPlayer {
    QHash<QString, QString> loaded;
    QStringList played;
    void load(const QString &name, const QString &path) override { loaded.insert(name, path); }
    void play(const QString &name) override { played.append(name); }
};

struct FakeUrlOpener : UrlOpener {
    QList<QUrl> opened;
    void open(const QUrl &url) override { opened.append(url); }
};

struct FakePrompts : Prompts {
    QStringList messages;
    QStringList questions;
    std::deque<bool> doDontAnswers;     // answers in order; true when empty
    std::optional<QColor> colorAnswer;
    QString saveAnswer;
    QStringList notices;                // the messages shown without waiting, also in messages
    void message(const QString &text) override { messages.append(text); }
    void stopWaiting() override {}
    QStringList told;                   // the messages shown with the keyboard, also in messages
    void tell(const QString &text) override
    {
        messages.append(text);
        told.append(text);
    }
    void notice(const QString &text) override
    {
        messages.append(text);
        notices.append(text);
    }
    bool doDont(const QString &message, const QString &verb) override
    {
        questions.append(message + QLatin1Char('|') + verb);
        if (doDontAnswers.empty())
            return true;
        const bool a = doDontAnswers.front();
        doDontAnswers.pop_front();
        return a;
    }
    std::optional<QColor> pickColor(const QString &, const QColor &) override { return colorAnswer; }
    QString saveFile(const QString &, const QString &, const QString &) override { return saveAnswer; }
};

struct FakeKeyState : KeyState {
    QSet<int> down;
    bool shift = false, option = false, control = false;
    bool isKeyDown(int keyCode) const override { return down.contains(keyCode); }
    bool shiftDown() const override { return shift; }
    bool optionDown() const override { return option; }
    bool controlDown() const override { return control; }
};

struct FakeClock : Clock {
    QDateTime moment = QDateTime(QDate(2026, 12, 12), QTime(12, 0));
    QDateTime now() const override { return moment; }
};

// A copy of the folder `from` and everything in it, as `to`.
void CopyTree(const QString &from, const QString &to);

// The client's libraries, which a program finds beside itself, linked into `folder` from the
// built program's folder: a copy of a program needs them there. False when one is missing.
bool LinkProgramLibraries(const QString &folder);

// A fresh program folder in a temporary directory: the data folder with its four
// sub-folders and a copy of the built resources (pictures) and sounds.
struct FakeProgramFolder {
    QTemporaryDir dir;
    FakeProgramFolder();
    QString path() const { return QDir::toNativeSeparators(dir.path() + QLatin1Char('/')); }
    QString dataPath(const QString &sub, const QString &file) const;
};

// All fakes together, and a Platform that uses them.
struct FakePlatform {
    std::shared_ptr<FakeSpeaker> speaker = std::make_shared<FakeSpeaker>();
    std::shared_ptr<FakeSoundPlayer> sound = std::make_shared<FakeSoundPlayer>();
    std::shared_ptr<FakeUrlOpener> urls = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakePrompts> prompts = std::make_shared<FakePrompts>();
    std::shared_ptr<FakeKeyState> keys = std::make_shared<FakeKeyState>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    Platform platform(const QString &supportPath) const
    {
        return Platform{speaker, sound, urls, prompts, keys, clock, supportPath};
    }
};
