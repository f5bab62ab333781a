#pragma once
// The one gate between server text and the disk: every file named after something the
// server sent (a player, ship class, commodity or planet picture, a planet's map) takes its
// name from here, so that no such text can reach outside its folder.
#include <QString>

// The text followed by the extension, as the file name inside its folder; "" when the text
// is empty, is "." or "..", holds "/", "\", ":" or a control character, or the name would
// pass 255 bytes on disk. Letter case and
// every other character are kept. Callers that get "" must not touch the disk for it.
QString SafeFileName(const QString &text, const QString &extension = QString());
