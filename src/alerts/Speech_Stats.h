#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/DataFolder.h"

// Words as the game writes them and the texts spoken in their place. A word is held once,
// whatever its letter case; entries keep the order in which their words were first stored.
class Pronunciations {
public:
    void clear();
    qsizetype count() const { return entries.size(); }
    // The word and spoken form at an index, 0 to count() - 1.
    const QString &Key(qsizetype i) const { return entries.at(i).first; }
    const QString &Value(qsizetype i) const { return entries.at(i).second; }
    // The spoken form stored under a word, or null when the word is not held.
    const QString *Find(const QString &word) const;
    // Stores a spoken form; a word already held takes the new spelling and form in its place.
    void Insert(const QString &word, const QString &spoken);

private:
    QList<QPair<QString, QString>> entries;
    QHash<QString, qsizetype> byWord;   // case-folded word to index
};

// The speech preferences and the pronunciation dictionary.
class Speech_Stats {
public:
    // What the record needs from the program around it: the data folder, which holds the
    // dictionary, and a way to tell the player that it could not be kept.
    struct Host {
        DataFolder folder;
        std::function<void(const QString &)> tell;
    };
    // Without a host there is no dictionary file: reading and writing do nothing.
    Speech_Stats() = default;
    explicit Speech_Stats(Host host) : host(std::move(host)) {}

    void SetPreferences();
    void ReadDictionary();
    void WriteDictionary();
    QString ParseWord(const QString &word) const;

    // The dictionary file's bytes for the entries held.
    QByteArray DictionaryText() const;
    // Adds the entries of a dictionary file's text; false when the text is not a dictionary.
    bool AddEntries(const QString &text);
    // Whether a word or spoken form survives the dictionary file unchanged: the file's
    // lines have no escapes, so an apostrophe, an angle bracket or a line end would cut it.
    static bool Storable(const QString &text);

    bool Warnings = false;
    bool Status = false;
    // The preference mask in decimal, kept as the settings file gives it.
    QString Prefs;
    bool Welcome = false, Players = false, Locations = false, Friends = false, Objects = false;
    Pronunciations Pronounciation;

private:
    QString DictionaryPath() const;
    Host host;
    // The dictionary file exists but could not be read: it is kept aside before a new one
    // takes its place.
    bool unreadableFile = false;
};
