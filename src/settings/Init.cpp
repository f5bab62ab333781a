#include "settings/Init.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/ServerHost.h"
#include "platform/SafeFile.h"
#include "settings/WindowOptions.h"

namespace {

// Values are escaped so that any text reads back whole: the five XML entities, and the
// two line-end characters, which would otherwise split a value across lines.
QString Escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        default: out += c;
        }
    }
    return out;
}

// One left-to-right pass, so "&amp;lt;" comes back as "&lt;". An "&" that starts no known
// entity stays as it is, so files written without escapes read as before.
QString Decode(const QString &value)
{
    static const struct { QLatin1String entity; QChar ch; } kEntities[] = {
        {QLatin1String("&amp;"), QLatin1Char('&')},   {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},    {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&apos;"), QLatin1Char('\'')}, {QLatin1String("&#13;"), QLatin1Char('\r')},
        {QLatin1String("&#10;"), QLatin1Char('\n')},
    };
    if (!value.contains(QLatin1Char('&')))
        return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        bool matched = false;
        if (value.at(i) == QLatin1Char('&')) {
            for (const auto &e : kEntities) {
                if (QStringView(value).mid(i).startsWith(e.entity)) {
                    out += e.ch;
                    i += e.entity.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            out += value.at(i++);
    }
    return out;
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\n');
}

QString TrimBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlank(text.at(from)))
        ++from;
    while (to > from && IsBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

// The decimal number a text begins with, 0 when it begins with none; held to 32 bits.
int LeadingNumber(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i)
        n = qMin<qint64>(n * 10 + (text.at(i).unicode() - '0'), qint64(1) << 32);
    n = negative ? -n : n;
    return int(std::clamp<qint64>(n, INT_MIN, INT_MAX));
}

QColor Colour(const QString &text)
{
    const QStringList f = text.split(QLatin1Char(','));
    auto channel = [&f](int k) { return k < f.size() ? qBound(0, LeadingNumber(f.at(k)), 255) : 0; };
    return QColor(channel(0), channel(1), channel(2));
}

QString ColourText(const QColor &c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

QString Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The value of attribute `name` written name=QvalueQ with the quote `quote`, read whole up
// to its closing quote; the last such attribute of the line wins, "" when there is none.
QString Quoted(const QString &line, const QString &name, QChar quote)
{
    QString result;
    const qsizetype n = line.size();
    qsizetype i = line.indexOf(QLatin1Char(' '));   // attributes follow the element name
    if (i < 0)
        return result;
    while (i < n) {
        while (i < n && IsBlank(line.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < n && !IsBlank(line.at(i)) && line.at(i) != QLatin1Char('='))
            ++i;
        const QStringView attr = QStringView(line).mid(start, i - start);
        if (i < n && line.at(i) == QLatin1Char('=')) {
            ++i;
            if (i < n && (line.at(i) == QLatin1Char('\'') || line.at(i) == QLatin1Char('"'))) {
                const QChar q = line.at(i++);
                qsizetype end = line.indexOf(q, i);
                if (end < 0)
                    end = n;
                if (q == quote && attr.compare(name, Qt::CaseInsensitive) == 0)
                    result = line.mid(i, end - i);
                i = end + 1;
            } else {
                while (i < n && !IsBlank(line.at(i)))
                    ++i;
            }
        } else if (i == start) {
            ++i;
        }
    }
    return Decode(result);
}

QString Single(const QString &line, const char *name)
{
    return Quoted(line, QLatin1String(name), QLatin1Char('\''));
}

QString Double(const QString &line, const char *name)
{
    return Quoted(line, QLatin1String(name), QLatin1Char('"'));
}

bool Is(const QString &element, const char *name)
{
    return element.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A number the window holds rather than a member of its options: how the writer asks for it,
// and how the reader gives it back (none: the reader leaves it to the window).
struct Number {
    int (*get)(InitWindow &);
    void (*set)(InitWindow &, int) = nullptr;
};

// Where a value lives: a member of the options or of a record the file keeps, whose type
// says how the file holds it (a flag, a text escaped, a colour as "r,g,b"), or a number.
using Value = std::variant<bool WindowOptions::*, QString WindowOptions::*, QColor WindowOptions::*,
                           bool Speech_Stats::*, QString Speech_Stats::*, QString Friend_Stats::*, Number>;

// One attribute of an element: its name in the file and where its value lives.
struct Attribute {
    const char *name;
    Value value;
    // A flag's two words; the reader takes any word but `on` as off.
    const char *on = "true", *off = "false";
    // A colour left empty reads as this one, where it is valid (else as black).
    QColor empty = QColor();
    // Read and written only while this holds, as the earlier attributes left it.
    bool (*only)(InitWindow &) = nullptr;
    // What the window does with the value, at once, before the next attribute is read.
    void (*then)(InitWindow &) = nullptr;
};

// The text of the file as it is written: CR LF after every line.
class Lines {
public:
    void line(const QString &text) { t += text + QLatin1String("\r\n"); }
    void blank() { t += QLatin1String("\r\n"); }
    QByteArray bytes() const { return t.toLatin1(); }

private:
    QString t;
};

// One element of the settings file, as the writer writes it (one line, its attributes in
// this order) and as the reader applies it when it meets the element, by name, anywhere.
struct Setting {
    const char *element;
    // Written name='value', each in single quotes.
    std::vector<Attribute> attributes = {};
    // An element with no attributes that stands for a flag: written while the flag is on,
    // and turning it on where it is met.
    bool WindowOptions::*present = nullptr;
    // What the window does once the element is read.
    void (*then)(InitWindow &) = nullptr;
    // A blank line after it.
    bool blankAfter = false;
    // A block of lines of its own shape (the friends, the macros, the accounts), written and
    // read by these two in place of the above. `read` is offered each element the reader
    // meets and tells whether it was one of the block's.
    void (*write)(const Init &, Lines &) = nullptr;
    bool (*read)(Init &, const QString &element, const QString &line) = nullptr;
};

// The object a member belongs to.
template <class Record, class T>
Record &Holder(InitWindow &window, T Record::*)
{
    if constexpr (std::is_same_v<Record, WindowOptions>)
        return window.Options();
    else if constexpr (std::is_same_v<Record, Speech_Stats>)
        return window.Speech();
    else
        return window.Friends();
}

QString Written(const Attribute &a, InitWindow &window)
{
    return std::visit(
        [&](const auto &value) -> QString {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Number>) {
                return QString::number(value.get(window));
            } else {
                const auto &v = Holder(window, value).*value;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    return QLatin1String(v ? a.on : a.off);
                else if constexpr (std::is_same_v<T, QColor>)
                    return ColourText(v);
                else
                    return Escape(v);
            }
        },
        a.value);
}

void Take(const Attribute &a, InitWindow &window, const QString &text)
{
    std::visit(
        [&](const auto &value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Number>) {
                if (value.set)
                    value.set(window, LeadingNumber(text));
            } else {
                auto &v = Holder(window, value).*value;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    v = text == QLatin1String(a.on);
                else if constexpr (std::is_same_v<T, QColor>)
                    v = text.isEmpty() && a.empty.isValid() ? a.empty : Colour(text);
                else
                    v = text;
            }
        },
        a.value);
}

void WriteElement(const Setting &s, const Init &init, InitWindow &window, Lines &out)
{
    if (s.write) {
        s.write(init, out);
        return;
    }
    if (s.present && !(window.Options().*s.present))
        return;
    QString text = QStringLiteral("   <") + QLatin1String(s.element);
    for (const Attribute &a : s.attributes)
        if (!a.only || a.only(window))
            text += QLatin1Char(' ') + QLatin1String(a.name) + QStringLiteral("='") + Written(a, window)
                + QLatin1Char('\'');
    out.line(text + QStringLiteral("/>"));
    if (s.blankAfter)
        out.blank();
}

void ApplyElement(const Setting &s, InitWindow &window, const QString &line)
{
    if (s.present)
        window.Options().*s.present = true;
    for (const Attribute &a : s.attributes) {
        if (a.only && !a.only(window))
            continue;
        Take(a, window, Single(line, a.name));
        if (a.then)
            a.then(window);
    }
    if (s.then)
        s.then(window);
}

}

// The settings file's elements, in the order they are written: a new setting is a row here and
// the member its value lives in (ARCHITECTURE.md, "A new setting").
struct Init::Table {
    static const std::vector<Setting> &Rows();
};

const std::vector<Setting> &Init::Table::Rows()
{
    // A size the window cannot take is held to its minimum or to a sane maximum.
    static constexpr int kMaxSide = 10000;
    static const std::vector<Setting> rows = {
        // The size of the content, the form's own area below the menu bar.
        {.element = "size",
         .attributes = {{"width", Number{[](InitWindow &w) { return w.ContentSize().width(); },
                                         [](InitWindow &w, int v) {
                                             w.SetContentSize(qMin(v, kMaxSide), w.ContentSize().height());
                                         }}},
                        {"height", Number{[](InitWindow &w) { return w.ContentSize().height(); },
                                          [](InitWindow &w, int v) {
                                              w.SetContentSize(w.ContentSize().width(), qMin(v, kMaxSide));
                                          }}}}},
        // The layout gives the input line its height: written, never read.
        {.element = "input-window", .attributes = {{"height", Number{[](InitWindow &w) { return w.InputHeight(); }}}}},
        {.element = "colour",
         .attributes = {{.name = "bkg", .value = &WindowOptions::background,
                         .then = [](InitWindow &w) { w.SetBackColors(); }},
                        {.name = "map", .value = &WindowOptions::MapColor, .empty = WindowOptions::kMapAsDrawn,
                         .then = [](InitWindow &w) { w.SetMapColor(); }}}},
        {.element = "comms", .attributes = {{"colours", &WindowOptions::CommsColorString}},
         .then = [](InitWindow &w) { w.SetCommsColors(w.Options().CommsColorString); }},
        {.element = "buffer", .attributes = {{"size", &WindowOptions::LargeBuffer, "large", "small"}}},
        {.element = "stats-panel", .attributes = {{"visible", &WindowOptions::statspanel}},
         .then = [](InitWindow &w) { w.ArrangeWindows(); }},
        {.element = "moves-box", .attributes = {{"visible", &WindowOptions::movesbox}}},
        {.element = "status-bars", .attributes = {{"visible", &WindowOptions::statusboxes}}},
        {.element = "audio-alert", .attributes = {{"enabled", &WindowOptions::TextAlert}}},
        {.element = "twinkles", .attributes = {{"enabled", &WindowOptions::Twinkles}}},
        {.element = "sounds-fx", .attributes = {{"enabled", &WindowOptions::SoundFX}}},
        {.element = "no-blank-lines", .present = &WindowOptions::SuppressBlanks},
        {.element = "autolog", .attributes = {{"logging", &WindowOptions::LogAll}}},
        {.element = "desc2main", .present = &WindowOptions::DescMain},
        // The moment of the last vote, kept only while voting is on.
        {.element = "voting",
         .attributes = {{"vote", &WindowOptions::Voting},
                        {.name = "time", .value = &WindowOptions::Voted,
                         .only = [](InitWindow &w) { return w.Options().Voting; }}}},
        {.element = "font",
         .attributes = {{"name", &WindowOptions::FontName}, {"color", &WindowOptions::FontColor},
                        {"style", &WindowOptions::FontStyle}, {"size", &WindowOptions::FontSize}},
         .then = [](InitWindow &w) { w.SetEditFieldFonts(); w.SetListBoxFonts(); },
         .blankAfter = true},
        {.element = "speech", .attributes = {{"enabled", &Speech_Stats::Status}, {"prefs", &Speech_Stats::Prefs}},
         .blankAfter = true},
        // The friends: the list's own values, then one line per name.
        {.element = "friends-list",
         .write = [](const Init &init, Lines &out) {
             const Friend_Stats &friends = init.win->Friends();
             out.line(QStringLiteral("   <friends-list ranks=\"") + Escape(friends.FriendsRanks)
                      + QStringLiteral("\" audio=\"") + Escape(friends.AudioAlert) + QStringLiteral("\">"));
             if (!friends.FriendsList.isEmpty())
                 for (const QString &name : friends.FriendsList.split(QLatin1Char(',')))
                     out.line(QStringLiteral("      <friend name=\"") + Escape(name) + QStringLiteral("\"/>"));
             out.line(QStringLiteral("   </friends-list>"));
             out.blank();
         },
         .read = [](Init &init, const QString &element, const QString &line) {
             Friend_Stats &friends = init.win->Friends();
             if (Is(element, "friends-list")) {
                 friends.FriendsRanks = Double(line, "ranks");
                 friends.AudioAlert = Double(line, "audio");
             } else if (Is(element, "friend")) {
                 friends.AddFriend(Double(line, "name"));
             } else {
                 return false;
             }
             return true;
         }},
        // The F-key macros: a block per slot that holds one, a line per command.
        {.element = "macro",
         .write = [](const Init &init, Lines &out) {
             const QStringList &macros = init.win->Options().Macros;
             const XML_Parser parser;
             for (int s = 0; s < macros.size(); ++s) {
                 if (macros.at(s).isEmpty())
                     continue;
                 out.line(QStringLiteral("   <macro key='%1'>").arg(s + 1));
                 for (const QString &command : parser.StripLineFeeds(macros.at(s)).split(QLatin1Char('\r')))
                     out.line(QStringLiteral("      <command>") + Escape(command) + QStringLiteral("</command>"));
                 out.line(QStringLiteral("   </macro>"));
                 out.blank();
             }
         },
         .read = [](Init &init, const QString &element, const QString &line) {
             if (Is(element, "macro")) {
                 init.macroKey = Single(line, "key");
                 return true;
             }
             if (!Is(element, "command"))
                 return false;
             // "command" and its blank before the text, the blank and "/command" after it.
             QStringList &macros = init.win->Options().Macros;
             bool whole = false;
             const int slot = init.macroKey.toInt(&whole) - 1;
             if (!whole || slot < 0 || slot >= macros.size() || line.size() < 17)
                 return true;
             const QString text = Decode(line.mid(8, line.size() - 17));
             QString &macro = macros[slot];
             macro = macro.isEmpty() ? text : macro + QLatin1Char('\r') + text;
             return true;
         }},
        // The accounts: a block per account that has an ID.
        {.element = "avatar",
         .write = [](const Init &init, Lines &out) {
             const QString host = Escape(ServerHost());
             for (qsizetype i = 0; i < init.AccID.size(); ++i) {
                 if (init.AccID.at(i).isEmpty())
                     continue;
                 out.line(QStringLiteral("   <avatar name=\"") + Escape(init.AccName.value(i)) + QStringLiteral("\">"));
                 out.line(QStringLiteral("      <server host=\"") + host + QStringLiteral("\" port=\"30003\"/>"));
                 QString account = QStringLiteral("      <account id=\"") + Escape(init.AccID.at(i)) + QLatin1Char('"');
                 if (init.AccSavePW.value(i) == QLatin1String("true"))
                     account += QStringLiteral(" password=\"") + Escape(init.AccPassword.value(i)) + QLatin1Char('"');
                 if (init.AccCurrent.value(i) == QLatin1String("true"))
                     account += QStringLiteral(" current=\"true\"");
                 out.line(account + QStringLiteral("/>"));
                 out.line(QStringLiteral("   </avatar>"));
                 out.blank();
             }
         },
         .read = [](Init &init, const QString &element, const QString &line) {
             if (Is(element, "avatar")) {
                 // An avatar line waits for the account line of its block; one left without an
                 // account is dropped, so the five lists stay parallel.
                 init.pendingName = Double(line, "name");
                 init.namePending = true;
                 return true;
             }
             if (!Is(element, "account"))
                 return false;
             const QString password = Double(line, "password");
             init.AccName.append(init.namePending ? init.pendingName : QString());
             init.AccID.append(Double(line, "id"));
             init.AccPassword.append(password);
             init.AccSavePW.append(Flag(!password.isEmpty()));
             init.AccCurrent.append(Double(line, "current"));
             init.namePending = false;
             return true;
         }},
    };
    return rows;
}

Init::Init(std::unique_ptr<InitWindow> window) : win(std::move(window)) {}

Init::~Init() = default;

QString Init::FilePath() const
{
    return win->Folder().Path(QString(), QStringLiteral("init.xml"));
}

int Init::CurrentAccount() const
{
    const int i = int(AccCurrent.indexOf(QStringLiteral("true")));
    return i < 0 ? 0 : i;
}

void Init::Read()
{
    Parser = std::make_unique<XML_Parser>();
    QByteArray bytes;
    const SafeFile::ReadResult result = SafeFile::Read(FilePath(), kMaxFileSize, bytes);
    if (result == SafeFile::ReadResult::Missing)
        return;
    // One character per byte, as the connection does: every byte of an older file survives
    // a read and a write, and a saved password goes out as it was stored.
    if (result == SafeFile::ReadResult::Ok
        && (Apply(QString::fromLatin1(bytes)) > 0 || bytes.trimmed().isEmpty()))
        return;
    // Unreadable, too large, or holding no settings line at all: defaults would be written
    // over it at the next write, with every account, friend and macro it holds.
    KeepUnreadableFile();
}

void Init::KeepUnreadableFile()
{
    const QString path = FilePath();
    QString kept;
    keepOldFile = !SafeFile::KeepAside(path, &kept);
    QString message;
    if (kept.isEmpty())
        message = QStringLiteral("The settings file ") + QDir::toNativeSeparators(path)
            + QStringLiteral(" could not be read and could not be moved aside. The client starts with its "
                             "default settings and will not save them over that file.");
    else
        message = QStringLiteral("The settings file ") + QDir::toNativeSeparators(path)
            + QStringLiteral(" could not be read. It has been kept as ") + QDir::toNativeSeparators(kept)
            + QStringLiteral(", and the client starts with its default settings.");
    win->Tell(message);
}

int Init::Apply(const QString &text)
{
    if (!Parser)
        Parser = std::make_unique<XML_Parser>();
    macroKey.clear();
    namePending = false;
    // CR LF, CR and LF each end a line.
    int known = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        known += ApplyLine(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    known += ApplyLine(text.mid(start));
    macroKey.clear();
    namePending = false;
    win->ArrangeWindows();
    return known;
}

bool Init::ApplyLine(const QString &piece)
{
    const QString line = TrimBlanks(Parser->RemoveAngleBrackets(piece));
    if (line.isEmpty())
        return false;
    QString element = line.left(line.indexOf(QLatin1Char(' ')));
    if (element.endsWith(QLatin1Char('/')))
        element.chop(1);
    // The frame of the file: nothing to apply.
    if (Is(element, "?xml") || Is(element, "init-file") || Is(element, "/init-file"))
        return true;
    for (const Setting &s : Table::Rows()) {
        if (s.read) {
            if (s.read(*this, element, line))
                return true;
        } else if (Is(element, s.element)) {
            ApplyElement(s, *win, line);
            return true;
        }
    }
    return false;
}

void Init::DeleteAccount(int index)
{
    if (index < 0 || index >= AccID.size())
        return;
    for (QStringList *list : {&AccName, &AccID, &AccPassword, &AccCurrent, &AccSavePW})
        if (index < list->size())
            list->removeAt(index);
}

void Init::AddNewAccount()
{
    const std::optional<InitWindow::Account> account = win->NewAccount();
    if (!account)
        return;
    AppendAccount(account->id, account->name, account->password, account->savePassword);
}

void Init::AppendAccount(const QString &id, const QString &name, const QString &password,
                         bool savePassword)
{
    for (QString &flag : AccCurrent)
        flag = QStringLiteral("false");
    AccID.append(id);
    AccName.append(name);
    AccPassword.append(password);
    AccSavePW.append(Flag(savePassword));
    AccCurrent.append(QStringLiteral("true"));
    current = int(AccID.size()) - 1;
}

QByteArray Init::FileText() const
{
    Lines out;
    out.line(QStringLiteral("<?xml version=\"1.0\" ?>"));
    out.blank();
    out.line(QStringLiteral("<init-file>"));
    out.blank();
    for (const Setting &s : Table::Rows())
        WriteElement(s, *this, *win, out);
    out.line(QStringLiteral("</init-file>"));
    return out.bytes();
}

void Init::Write()
{
    QString why;
    if (keepOldFile && QFileInfo::exists(FilePath()))
        why = QStringLiteral("the unreadable settings file is still in its place");
    else if (SafeFile::Write(FilePath(), FileText(), SafeFile::Access::OwnerOnly, &why))
        return;
    // The old file stays as it was; the user learns that the settings were not kept.
    win->Tell(QStringLiteral("Error - Settings not saved (") + why + QLatin1Char(')'));
}
