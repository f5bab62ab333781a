#pragma once
// Text typed into the client's windows (logon, new account, friends, F keys), as the
// connection, the settings file and the player see it.
#include <QString>

namespace FieldText {
// The characters a person sees: an emoji or a letter with its accents is one.
qsizetype VisibleLength(const QString &text);
// The connection and the settings file carry one byte per character: only Latin-1 text
// arrives, and is kept, as typed.
bool Sendable(const QString &text);
// The refusal of a field's text that the connection cannot carry, naming the field.
QString Unsendable(const QString &field);
}
