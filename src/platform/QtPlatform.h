#pragma once
#include "platform/Platform.h"
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

class QTextToSpeech;
class QSoundEffect;

// Qt's speech engine stops what it is saying when given new text, so the queue is ours.
class QtSpeaker : public QObject, public Speaker {
    Q_OBJECT
public:
    QtSpeaker();
    void say(const QString &text) override;
private:
    void speakNext();
    QTextToSpeech *engine = nullptr;
    QStringList queue;
};

class QtSoundPlayer : public SoundPlayer {
public:
    ~QtSoundPlayer() override;
    void load(const QString &name, const QString &path) override;
    void play(const QString &name) override;
private:
    QHash<QString, QSoundEffect *> effects;
};

class QtUrlOpener : public UrlOpener {
public:
    void open(const QUrl &url) override;
};

class QtPrompts : public Prompts {
public:
    void message(const QString &text) override;
    bool doDont(const QString &message, const QString &verb) override;
    std::optional<QColor> pickColor(const QString &title, const QColor &initial) override;
    QString saveFile(const QString &typeName, const QString &extension,
                     const QString &suggestedName) override;
};

class QtClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Qt cannot poll the keyboard: whether a key is down is learnt from the key events
// that pass through the application.
class QtKeyState : public KeyState {
public:
    bool isKeyDown(int keyCode) const override { return down.contains(keyCode); }
    bool shiftDown() const override;
    bool optionDown() const override;
    bool controlDown() const override;
private:
    QSet<int> down;
};
