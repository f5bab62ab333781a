#pragma once
// The lines the client and its audio program (quillonx-audio) exchange over the program's
// standard input and output, one command or answer a line, in UTF-8. Every line of the pipe,
// both ways, is written and read here (the client, the program, the tests' stand-in and the
// speech check), so a new command or answer is added in one place.
//
// The client says:
//   load <name> <path>        a sound under a name, from a file the client has checked
//   play <name>               plays a loaded sound now, or not at all; answered `alive`
//   say <id> <rate> <text>    speaks a text at a rate (-1 to 1)
// The program answers (kAnswers):
//   started <id>              the text is being heard
//   done <id> <ms>            ... and was heard to its end, for <ms> since it started
//   failed <id>               the engine failed the text; the program speaks on
//   alive                     every AudioBounds::kAliveMs while a text is under way, and
//                             once a sound is handed to the output
//   nooutput                  no sound output opens (no audio server): the program ends
//   nospeech                  there is no speech engine installed to speak with
// The last field of a line (a text, a path) runs to the line's end; a backslash and the
// line ends in it are written as "\\", "\n" and "\r". A field before it (a sound's name)
// is written so too, and a space in it as "\ ".
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace AudioLines {

// `word`: the field is followed by others, so its spaces are escaped too.
inline QByteArray Escaped(const QString &text, bool word = false)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (c == '\\' || (word && c == ' ')) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

inline QString Unescaped(const QByteArray &field)
{
    QByteArray utf8;
    utf8.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c != '\\' || i + 1 == field.size()) {
            utf8 += c;
            continue;
        }
        const char next = field.at(++i);
        utf8 += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return QString::fromUtf8(utf8);
}

// Where the word from `from` ends: at the first space that no backslash escapes, -1 at none.
inline qsizetype WordEnd(const QByteArray &line, qsizetype from)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line.at(i) == '\\')
            ++i;
        else if (line.at(i) == ' ')
            return i;
    }
    return -1;
}

// The line's first `count` words, and the rest of it as the last field.
inline QList<QByteArray> Fields(const QByteArray &line, int count)
{
    QList<QByteArray> fields;
    qsizetype from = 0;
    while (fields.size() < count) {
        const qsizetype space = WordEnd(line, from);
        if (space < 0) {
            fields.append(line.mid(from));
            return fields;
        }
        fields.append(line.mid(from, space - from));
        from = space + 1;
    }
    fields.append(line.mid(from));
    return fields;
}

struct Say {
    QByteArray id;
    double rate = 0;
    QString text;
};

inline QByteArray SayLine(const Say &say)
{
    return "say " + say.id + ' ' + QByteArray::number(say.rate) + ' ' + Escaped(say.text);
}

inline std::optional<Say> ParseSay(const QByteArray &line)
{
    const QList<QByteArray> f = Fields(line, 3);
    if (f.size() != 4 || f[0] != "say")
        return std::nullopt;
    return Say{f[1], f[2].toDouble(), Unescaped(f[3])};
}

struct Load {
    QString name;
    QString path;
};

inline QByteArray LoadLine(const Load &load)
{
    return "load " + Escaped(load.name, true) + ' ' + Escaped(load.path);
}

inline std::optional<Load> ParseLoad(const QByteArray &line)
{
    const QList<QByteArray> f = Fields(line, 2);
    if (f.size() != 3 || f[0] != "load")
        return std::nullopt;
    return Load{Unescaped(f[1]), Unescaped(f[2])};
}

inline QByteArray PlayLine(const QString &name)
{
    return "play " + Escaped(name);
}

// The name of the sound to play.
inline std::optional<QString> ParsePlay(const QByteArray &line)
{
    const QList<QByteArray> f = Fields(line, 1);
    if (f.size() != 2 || f[0] != "play")
        return std::nullopt;
    return Unescaped(f[1]);
}

// The program's answers, each with the fields it carries after its word.
enum class Said { Started, Done, Failed, Alive, NoOutput, NoSpeech };

struct AnswerForm {
    Said said;
    const char *word;
    bool id;   // the text it is about
    bool ms;   // how long that text was heard
};

inline constexpr AnswerForm kAnswers[] = {
    {Said::Started, "started", true, false},
    {Said::Done, "done", true, true},
    {Said::Failed, "failed", true, false},
    {Said::Alive, "alive", false, false},
    {Said::NoOutput, "nooutput", false, false},
    {Said::NoSpeech, "nospeech", false, false},
};

struct Answer {
    Said said = Said::Alive;
    QByteArray id;
    qint64 heardMs = 0;
};

inline const AnswerForm &FormOf(Said said)
{
    for (const AnswerForm &form : kAnswers)
        if (form.said == said)
            return form;
    return kAnswers[0];
}

inline QByteArray AnswerLine(const Answer &answer)
{
    const AnswerForm &form = FormOf(answer.said);
    QByteArray line = form.word;
    if (form.id)
        line += ' ' + answer.id;
    if (form.ms)
        line += ' ' + QByteArray::number(answer.heardMs);
    return line;
}

inline std::optional<Answer> ParseAnswer(const QByteArray &line)
{
    const QList<QByteArray> f = line.split(' ');
    for (const AnswerForm &form : kAnswers) {
        if (f[0] != form.word)
            continue;
        if (f.size() != 1 + int(form.id) + int(form.ms))
            return std::nullopt;
        Answer answer{form.said, form.id ? f[1] : QByteArray(), 0};
        bool number = true;
        if (form.ms)
            answer.heardMs = f[2].toLongLong(&number);
        return number ? std::optional<Answer>(answer) : std::nullopt;
    }
    return std::nullopt;
}

// Cuts what a pipe delivers, in reads of any size, into its lines.
class Reader {
public:
    void append(const QByteArray &bytes) { partial += bytes; }
    // The next whole line without its end; none while the last one is still coming.
    std::optional<QByteArray> next()
    {
        const qsizetype end = partial.indexOf('\n', from);
        if (end < 0) {
            partial.remove(0, from);
            from = 0;
            return std::nullopt;
        }
        QByteArray line = partial.mid(from, end - from);
        from = end + 1;
        return line;
    }
    void clear()
    {
        partial.clear();
        from = 0;
    }

private:
    QByteArray partial;
    qsizetype from = 0;   // the lines before it are taken; removed once per read, not per line
};

}
