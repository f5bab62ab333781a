#pragma once
// The platform services the client uses, each behind a narrow interface so tests can
// stand in for speech, sound, the browser, modal dialogs, the keyboard and the clock.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class Speaker {
public:
    virtual ~Speaker() = default;
    // Queues the text; never interrupts what is being spoken.
    virtual void say(const QString &text) = 0;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Loads a .wav file under a name; a missing file leaves that sound silent.
    virtual void load(const QString &name, const QString &path) = 0;
    // Plays a loaded sound; a name never loaded plays nothing and never fails.
    virtual void play(const QString &name) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl &url) = 0;
};

// Modal dialogs; the program shows real ones, tests answer them.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void message(const QString &text) = 0;
    // Shows the message and returns at once: the box waits for the player on its own, so
    // whatever runs meanwhile (the walk over server text) is never held up. It leaves the
    // keyboard where it is; a text already waiting adds nothing, and few wait at once.
    virtual void notice(const QString &text) = 0;
    // The player's own matter, come with server text (the password refused): the message in
    // front, with the keyboard, to be answered before anything else of the client's; it
    // returns at once all the same, so nothing that runs meanwhile is held up.
    virtual void tell(const QString &text) = 0;
    // Nobody is left to answer (the run is being ended from outside): a message box waiting
    // for the player is answered as OK would answer it, and later messages show no box: what
    // they say goes to the standard error output.
    virtual void stopWaiting() = 0;
    // The two-button confirmation: true when the verb is chosen.
    virtual bool doDont(const QString &message, const QString &verb) = 0;
    virtual std::optional<QColor> pickColor(const QString &title, const QColor &initial) = 0;
    // Empty when cancelled.
    virtual QString saveFile(const QString &typeName, const QString &extension,
                             const QString &suggestedName) = 0;
};

// Whether a key is down now, by the classic virtual key codes the client's key poll uses.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool isKeyDown(int keyCode) const = 0;
    virtual bool shiftDown() const = 0;
    virtual bool optionDown() const = 0;   // Alt
    virtual bool controlDown() const = 0;
    // A tick of the key poll has looked at the keys. A key pressed and let go before any
    // tick saw it is reported down until then, so a quick tap still counts once.
    virtual void polled() {}
    // Which presses are the game's: a press the test turns down (a key that goes into an
    // open menu or a dialog's text field) never shows as down. It is asked at the press,
    // since by the tick that sees the key the menu may be gone or the focus moved.
    virtual void setGameKeyTest(std::function<bool(int keyCode)> test) { (void)test; }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// Everything the main window needs from the platform, wired once in main() or by a test.
struct Platform {
    std::shared_ptr<Speaker> speaker;
    std::shared_ptr<SoundPlayer> sound;
    std::shared_ptr<UrlOpener> urls;
    std::shared_ptr<Prompts> prompts;
    std::shared_ptr<KeyState> keys;
    std::shared_ptr<Clock> clock;
    // The folder that holds the program (ends with a separator), or empty when unknown.
    QString supportPath;
};

// The folder of the running executable, with a trailing separator; empty when unknown.
QString ProgramFolder();
// The Qt-backed services the program itself uses; sound and speech through the audio program
// beside the executable.
Platform MakeQtPlatform();
