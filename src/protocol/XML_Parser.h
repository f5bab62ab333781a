#pragma once

#include <QString>

// Takes apart the server's tag lines and the lines of the client's own files
// (settings, maps, dictionary). Holds no state, so one instance can be shared
// by any number of callers.
//
// Attribute keys are matched without regard to letter case; everything else
// is compared exactly.
class XML_Parser
{
public:
    // Every "<" and ">" becomes one blank; the length is unchanged.
    QString RemoveAngleBrackets(const QString &line) const;

    // Value of a key="value" attribute: the last blank-separated word that
    // begins with key, and in it the text between its first and second double
    // quote (to the end of the word when it has only one). A value holding a
    // blank comes back only up to that blank. "" when no word begins with key.
    QString FindDataFromAttrib(const QString &line, const QString &key) const;

    // Shape code 50..55 from the number of brackets (a leading "<" counts
    // twice) and whether text follows the last ">".
    int HasElements(const QString &line) const;

    // Always "".
    QString GetFirstElement(const QString &line) const;

    // Text after the first ">"; "" when there is none.
    QString GetTextAfterFirstElement(const QString &line) const;

    // Text before the first "<"; the whole line when there is none.
    QString GetTextBeforeLastElement(const QString &line) const;

    // Text between the first ">" and the next "<" after it; everything after
    // the first ">" when no "<" follows; "" when the line holds no ">".
    QString GetTextBetweenElements(const QString &line) const;

    // Drops a leading LF, or failing that a trailing LF; at most one.
    QString StripLineFeeds(const QString &text) const;

    // Value of a key='value' attribute; key includes its "=" ("name=").
    // Cutting the line at apostrophes, the field after the last field that
    // ends with key; "" when none matches or the match is the last field.
    // Names are not told from values: a quoted value ending in key matches too.
    QString FindDataFromElement(const QString &line, const QString &key) const;

    // Drops one trailing CR; a text without one is returned unchanged.
    QString StripCR(const QString &text) const;

    // Whether part occurs in text (letter case ignored); an empty part
    // occurs in every text.
    bool FindText(const QString &text, const QString &part) const;
};
