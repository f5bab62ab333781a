#include "alerts/Speech_Stats.h"

#include <QFileInfo>
#include <QStringDecoder>

#include "platform/SafeFile.h"
#include "protocol/XML_Parser.h"

namespace {
// Any dictionary a player could build fits many times over; only junk is larger.
constexpr qint64 kMaxDictionaryBytes = qint64(512) << 20;

// The file is written in UTF-8; an older file that is not valid UTF-8 keeps every byte
// as one character, so nothing of it is lost.
QString DecodeFile(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// The text up to the first white space of a trimmed line.
QStringView FirstWord(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line.at(i).isSpace())
            return line.first(i);
    return line;
}
}

void Pronunciations::clear()
{
    entries.clear();
    byWord.clear();
}

const QString *Pronunciations::Find(const QString &word) const
{
    const auto it = byWord.constFind(word.toCaseFolded());
    return it == byWord.constEnd() ? nullptr : &entries.at(*it).second;
}

void Pronunciations::Insert(const QString &word, const QString &spoken)
{
    const QString folded = word.toCaseFolded();
    const auto it = byWord.constFind(folded);
    if (it != byWord.constEnd()) {
        entries[*it] = {word, spoken};
        return;
    }
    byWord.insert(folded, entries.size());
    entries.append({word, spoken});
}

void Speech_Stats::SetPreferences()
{
    bool ok = false;
    const qulonglong mask = Prefs.trimmed().toULongLong(&ok);
    if (!ok)
        return;
    // A clear bit leaves its flag as it is; bits above the sixth mean nothing.
    bool *const flags[] = {&Welcome, &Locations, &Friends, &Warnings, &Objects, &Players};
    for (int bit = 0; bit < 6; ++bit)
        if (mask & (qulonglong(1) << bit))
            *flags[bit] = true;
}

QString Speech_Stats::ParseWord(const QString &word) const
{
    const QString *spoken = Pronounciation.Find(word);
    return spoken ? *spoken : word;
}

bool Speech_Stats::Storable(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\'': case '<': case '>': case '\r': case '\n': case 0:
            return false;
        default:
            break;
        }
    }
    // The reader finds a value after the last piece that ends with its attribute's name.
    return !text.endsWith(QLatin1String("word="), Qt::CaseInsensitive)
        && !text.endsWith(QLatin1String("like="), Qt::CaseInsensitive);
}

QString Speech_Stats::DictionaryPath() const
{
    if (host.folder.SupportPath().isEmpty() || !QFileInfo(host.folder.Path(QString(), QString())).isDir())
        return QString();
    return host.folder.Path(QString(), QStringLiteral("dict.xml"));
}

QByteArray Speech_Stats::DictionaryText() const
{
    const QLatin1String crlf("\r\n");
    QString t = QStringLiteral("<?xml version=\"1.0\" ?>") + crlf + crlf
        + QStringLiteral("   <dict-file>") + crlf + crlf;
    for (qsizetype i = 0; i < Pronounciation.count(); ++i)
        t += QStringLiteral("      <speak word='") + Pronounciation.Key(i) + QStringLiteral("' like='")
            + Pronounciation.Value(i) + QStringLiteral("'/>") + crlf;
    t += crlf + QStringLiteral("   </dict-file>") + crlf;
    return t.toUtf8();
}

bool Speech_Stats::AddEntries(const QString &text)
{
    const XML_Parser parser;
    QList<QPair<QString, QString>> found;
    bool recognised = false, content = false;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // Lines end at CR LF, CR or LF alike.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text.at(i) != QLatin1Char('\r') && text.at(i) != QLatin1Char('\n'))
            continue;
        const QString line = parser.RemoveAngleBrackets(text.mid(start, i - start)).trimmed();
        if (i + 1 < n && text.at(i) == QLatin1Char('\r') && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
        if (line.isEmpty())
            continue;
        content = true;
        const QStringView word = FirstWord(line);
        if (word.compare(QLatin1String("speak"), Qt::CaseInsensitive) == 0) {
            found.append({parser.FindDataFromElement(line, QStringLiteral("word=")),
                          parser.FindDataFromElement(line, QStringLiteral("like="))});
            recognised = true;
        } else if (word.compare(QLatin1String("dict-file"), Qt::CaseInsensitive) == 0
                   || word.compare(QLatin1String("/dict-file"), Qt::CaseInsensitive) == 0
                   || word.startsWith(QLatin1String("?xml"), Qt::CaseInsensitive)) {
            recognised = true;
        }
    }
    // Text in which not one line is the dictionary's is not a dictionary at all.
    if (content && !recognised)
        return false;
    for (const auto &[word, spoken] : found)
        Pronounciation.Insert(word, spoken);
    return true;
}

void Speech_Stats::ReadDictionary()
{
    const QString path = DictionaryPath();
    if (path.isEmpty())
        return;
    QByteArray bytes;
    switch (SafeFile::Read(path, kMaxDictionaryBytes, bytes)) {
    case SafeFile::ReadResult::Missing:
        return;
    case SafeFile::ReadResult::Ok:
        unreadableFile = bytes.contains('\0') || !AddEntries(DecodeFile(bytes));
        return;
    case SafeFile::ReadResult::TooLarge:
    case SafeFile::ReadResult::Unreadable:
        unreadableFile = true;
        return;
    }
}

void Speech_Stats::WriteDictionary()
{
    const QString path = DictionaryPath();
    if (path.isEmpty())
        return;
    auto tell = [this](const QString &text) {
        if (host.tell)
            host.tell(text);
    };
    if (unreadableFile && QFileInfo::exists(path)) {
        // The file that could not be read may still hold the player's words: it moves
        // aside, and the new dictionary never takes its place otherwise.
        QString kept;
        if (!SafeFile::KeepAside(path, &kept)) {
            tell(QStringLiteral("Error - Dictionary not saved (dict.xml could not be read and could not be kept aside)"));
            return;
        }
        tell(QStringLiteral("dict.xml could not be read; it has been kept as ") + QFileInfo(kept).fileName()
             + QStringLiteral(" and a new dictionary saved in its place."));
    }
    unreadableFile = false;
    QString why;
    if (!SafeFile::Write(path, DictionaryText(), SafeFile::Access::Normal, &why))
        tell(QStringLiteral("Error - Dictionary not saved (") + why + QLatin1Char(')'));
}
