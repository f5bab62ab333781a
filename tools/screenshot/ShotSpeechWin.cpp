// The speech window over a dictionary of a few names, one row clicked into the fields.
#include "Shots.h"
#include "alerts/SpeechWin.h"
#include "app/MainWin.h"
#include "mainwindow/FormWidgets.h"

#include <QLineEdit>

namespace {
const RegisterShot speech("speech", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    win.Event_Open();
    win.show();
    Speech_Stats &s = *win.Speech;
    s.Status = s.Welcome = s.Friends = s.Warnings = true;
    const std::pair<const char *, const char *> names[] = {
        {"Tau Ridge", "tow ridge"}, {"Xylox", "zy locks"}, {"Ghaer", "gair"},
        {"Mwari", "m wah ree"}, {"Okoye", "oh koy ay"},
    };
    for (const auto &[word, spoken] : names)
        s.Pronounciation.Insert(QString::fromLatin1(word), QString::fromLatin1(spoken));
    win._OptionsSpeech_Action();
    SpeechWin *w = win.speechWin;
    if (!w)
        return false;
    w->PronounceListBox_CellClick(3, 0, 0, 0);
    Settle();
    // Nothing is stored: the window closes with the main window, as by Cancel.
    return SaveGrab(w, out, "speechwin.png");
});
}
