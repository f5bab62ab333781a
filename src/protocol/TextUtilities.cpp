/*
 * Forwards the main window's two text helpers to the free functions in TextCodes.
 */
#include "app/MainWin.h"
#include "protocol/TextCodes.h"

QString MainWin::ReplacePunctuationCodes(const QString &text) const
{
    return ::ReplacePunctuationCodes(text);
}

QString MainWin::StripAngleBrackets(const QString &text) const
{
    return ::StripAngleBrackets(text);
}
