#pragma once
// The lines the client and its audio program (quillonx-audio) exchange over the program's
// standard input and output, one command or answer a line, in UTF-8.
//
// The client says:
//   load <name> <path>        a sound under a name, from a file the client has checked
//   play <name>               plays a loaded sound now, or not at all
//   say <id> <rate> <text>    speaks a text at a rate (-1 to 1)
// The program answers:
//   started <id>              the text is being heard
//   done <id>                 ... and was heard to its end
//   failed <id>               the engine failed the text; the program speaks on
//   alive                     twice a second while a text is under way
//   nooutput                  no sound output opens (no audio server): the program ends
//   nospeech                  there is no speech engine to speak with
// The last field of a line (a text, a path) runs to the line's end; a backslash and the
// line ends in it are written as "\\", "\n" and "\r".
#include <QByteArray>
#include <QList>
#include <QString>

namespace AudioLines {

inline QByteArray Escaped(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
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

// The line's first `count` words, and the rest of it as the last field.
inline QList<QByteArray> Fields(const QByteArray &line, int count)
{
    QList<QByteArray> fields;
    qsizetype from = 0;
    while (fields.size() < count) {
        const qsizetype space = line.indexOf(' ', from);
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

}
