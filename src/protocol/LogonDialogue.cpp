// The server's logon prompts, answered by the client itself from the hidden logon window,
// and the handshake that switches the connection to tag mode.
#include "app/MainWin.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "settings/LogonWin.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");
}

void MainWin::LogonDialogueStep(int index)
{
    if (index < 0 || index >= Lines.size())
        return;
    const QString walked = Lines.at(index);

    switch (status) {
    case 7: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17:
        // The new-account questions, answered from the new-account window.
        break;

    case 3:
        // Only on the connection the logon window opened, and only once.
        if (FindWithinLine(walked, QStringLiteral("ogin:")) && sendLogonName && logonWin) {
            sendLogonName = false;
            WriteRaw(logonWin->LogonAccNameEditField->text() + kCRLF);
            status = 4;
        }
        break;

    case 4:
        if (FindWithinLine(walked, QStringLiteral("assword:")) && sendLogonPassword && logonWin) {
            sendLogonPassword = false;
            WriteRaw(logonWin->LogonPasswordEditField->text() + kCRLF);
            status = 5;
            WriteRaw(QStringLiteral("<?xml version=\"1.0\"?>") + kCRLF);
            WriteRaw(QStringLiteral("<c-quillon version='1.60'>") + kCRLF);
        }
        break;

    case 5:
        if (FindWithinLine(walked, QStringLiteral("s-quillon"))) {
            echo = false;
            status = 6;
            initxml = true;
            if (Speech->Status && Speech->Welcome && platform.speaker)
                platform.speaker->say(QStringLiteral("Welcome to starmere two."));
            if (Twinkles) {
                TwinkleTimer->setSingleShot(false);
                TwinkleTimer->start();
            }
        } else if (FindWithinLine(walked, QStringLiteral("new account?"))) {
            // The server offers a new account only when it refused the password.
            WriteRaw(QStringLiteral("no") + kCRLF);
            Disconnect();
            FlushPanes();
            MainEditField->clear();
            if (platform.prompts)
                platform.prompts->message(QStringLiteral("Password incorrect, please try again"));
            echo = true;
            if (logonWin)
                logonWin->show();
            status = 3;
        }
        break;

    default:
        break;
    }
}
