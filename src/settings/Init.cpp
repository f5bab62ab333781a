#include "settings/Init.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>

#include "app/ServerHost.h"
#include "platform/SafeFile.h"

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
    InitWindow &window = *win;
    WindowOptions &w = window.Options();

    if (Is(element, "?xml") || Is(element, "init-file") || Is(element, "/init-file")) {
        // The frame of the file: nothing to apply.
    } else if (Is(element, "size")) {
        // The size of the content, the form's own area below the menu bar. A size the
        // window cannot take is held to its minimum or to a sane maximum.
        constexpr int kMaxSide = 10000;
        window.SetContentSize(qMin(LeadingNumber(Single(line, "width")), kMaxSide), window.ContentSize().height());
        window.SetContentSize(window.ContentSize().width(), qMin(LeadingNumber(Single(line, "height")), kMaxSide));
    } else if (Is(element, "input-window")) {
        // The layout gives the input line its height.
    } else if (Is(element, "colour")) {
        w.background = Colour(Single(line, "bkg"));
        window.SetBackColors();
        const QString map = Single(line, "map");
        w.MapColor = map.isEmpty() ? QColor(204, 204, 204) : Colour(map);
        window.SetMapColor();
    } else if (Is(element, "comms")) {
        w.CommsColorString = Single(line, "colours");
        window.SetCommsColors(w.CommsColorString);
    } else if (Is(element, "buffer")) {
        w.LargeBuffer = Single(line, "size") == QLatin1String("large");
    } else if (Is(element, "stats-panel")) {
        w.statspanel = Single(line, "visible") == QLatin1String("true");
        window.ArrangeWindows();
    } else if (Is(element, "moves-box")) {
        w.movesbox = Single(line, "visible") == QLatin1String("true");
    } else if (Is(element, "status-bars")) {
        w.statusboxes = Single(line, "visible") == QLatin1String("true");
    } else if (Is(element, "audio-alert")) {
        w.TextAlert = Single(line, "enabled") == QLatin1String("true");
    } else if (Is(element, "twinkles")) {
        w.Twinkles = Single(line, "enabled") == QLatin1String("true");
    } else if (Is(element, "sounds-fx")) {
        w.SoundFX = Single(line, "enabled") == QLatin1String("true");
    } else if (Is(element, "no-blank-lines")) {
        w.SuppressBlanks = true;
    } else if (Is(element, "autolog")) {
        w.LogAll = Single(line, "logging") == QLatin1String("true");
    } else if (Is(element, "desc2main")) {
        w.DescMain = true;
    } else if (Is(element, "voting")) {
        w.Voting = Single(line, "vote") == QLatin1String("true");
        if (w.Voting)
            w.Voted = Single(line, "time");
    } else if (Is(element, "font")) {
        w.FontName = Single(line, "name");
        w.FontStyle = Single(line, "style");
        w.FontSize = Single(line, "size");
        w.FontColor = Colour(Single(line, "color"));
        window.SetEditFieldFonts();
        window.SetListBoxFonts();
    } else if (Is(element, "speech")) {
        window.Speech().Status = Single(line, "enabled") == QLatin1String("true");
        window.Speech().Prefs = Single(line, "prefs");
    } else if (Is(element, "friends-list")) {
        window.Friends().FriendsRanks = Double(line, "ranks");
        window.Friends().AudioAlert = Double(line, "audio");
    } else if (Is(element, "friend")) {
        window.Friends().AddFriend(Double(line, "name"));
    } else if (Is(element, "macro")) {
        macroKey = Single(line, "key");
    } else if (Is(element, "command")) {
        // "command" and its blank before the text, the blank and "/command" after it.
        bool whole = false;
        const int slot = macroKey.toInt(&whole) - 1;
        if (!whole || slot < 0 || slot >= w.Macros.size() || line.size() < 17)
            return true;
        const QString text = Decode(line.mid(8, line.size() - 17));
        QString &macro = w.Macros[slot];
        macro = macro.isEmpty() ? text : macro + QLatin1Char('\r') + text;
    } else if (Is(element, "avatar")) {
        // An avatar line waits for the account line of its block; one left without an
        // account is dropped, so the five lists stay parallel.
        pendingName = Double(line, "name");
        namePending = true;
    } else if (Is(element, "account")) {
        const QString password = Double(line, "password");
        AccName.append(namePending ? pendingName : QString());
        AccID.append(Double(line, "id"));
        AccPassword.append(password);
        AccSavePW.append(Flag(!password.isEmpty()));
        AccCurrent.append(Double(line, "current"));
        namePending = false;
    } else {
        return false;
    }
    return true;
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
    const WindowOptions &w = win->Options();
    const Speech_Stats &speech = win->Speech();
    const Friend_Stats &friends = win->Friends();
    const XML_Parser parser;
    QString t;
    auto line = [&t](const QString &text) { t += text + QLatin1String("\r\n"); };
    auto blank = [&t] { t += QLatin1String("\r\n"); };
    auto option = [&line](const char *element, const char *attr, bool on) {
        line(QStringLiteral("   <%1 %2='%3'/>").arg(QLatin1String(element), QLatin1String(attr), Flag(on)));
    };

    line(QStringLiteral("<?xml version=\"1.0\" ?>"));
    blank();
    line(QStringLiteral("<init-file>"));
    blank();
    line(QStringLiteral("   <size width='%1' height='%2'/>").arg(win->ContentSize().width()).arg(win->ContentSize().height()));
    line(QStringLiteral("   <input-window height='%1'/>").arg(win->InputHeight()));
    line(QStringLiteral("   <colour bkg='%1' map='%2'/>").arg(ColourText(w.background), ColourText(w.MapColor)));
    line(QStringLiteral("   <comms colours='") + Escape(w.CommsColorString) + QStringLiteral("'/>"));
    line(w.LargeBuffer ? QStringLiteral("   <buffer size='large'/>") : QStringLiteral("   <buffer size='small'/>"));
    option("stats-panel", "visible", w.statspanel);
    option("moves-box", "visible", w.movesbox);
    option("status-bars", "visible", w.statusboxes);
    option("audio-alert", "enabled", w.TextAlert);
    option("twinkles", "enabled", w.Twinkles);
    option("sounds-fx", "enabled", w.SoundFX);
    if (w.SuppressBlanks)
        line(QStringLiteral("   <no-blank-lines/>"));
    option("autolog", "logging", w.LogAll);
    if (w.DescMain)
        line(QStringLiteral("   <desc2main/>"));
    line(w.Voting ? QStringLiteral("   <voting vote='true' time='") + Escape(w.Voted) + QStringLiteral("'/>")
                  : QStringLiteral("   <voting vote='false'/>"));
    line(QStringLiteral("   <font name='") + Escape(w.FontName) + QStringLiteral("' color='")
         + ColourText(w.FontColor) + QStringLiteral("' style='") + Escape(w.FontStyle)
         + QStringLiteral("' size='") + Escape(w.FontSize) + QStringLiteral("'/>"));
    blank();
    line(QStringLiteral("   <speech enabled='") + Flag(speech.Status) + QStringLiteral("' prefs='")
         + Escape(speech.Prefs) + QStringLiteral("'/>"));
    blank();

    line(QStringLiteral("   <friends-list ranks=\"") + Escape(friends.FriendsRanks)
         + QStringLiteral("\" audio=\"") + Escape(friends.AudioAlert) + QStringLiteral("\">"));
    if (!friends.FriendsList.isEmpty())
        for (const QString &name : friends.FriendsList.split(QLatin1Char(',')))
            line(QStringLiteral("      <friend name=\"") + Escape(name) + QStringLiteral("\"/>"));
    line(QStringLiteral("   </friends-list>"));
    blank();

    for (int s = 0; s < w.Macros.size(); ++s) {
        if (w.Macros.at(s).isEmpty())
            continue;
        line(QStringLiteral("   <macro key='%1'>").arg(s + 1));
        for (const QString &command : parser.StripLineFeeds(w.Macros.at(s)).split(QLatin1Char('\r')))
            line(QStringLiteral("      <command>") + Escape(command) + QStringLiteral("</command>"));
        line(QStringLiteral("   </macro>"));
        blank();
    }

    const QString host = Escape(ServerHost());
    for (qsizetype i = 0; i < AccID.size(); ++i) {
        if (AccID.at(i).isEmpty())
            continue;
        line(QStringLiteral("   <avatar name=\"") + Escape(AccName.value(i)) + QStringLiteral("\">"));
        line(QStringLiteral("      <server host=\"") + host + QStringLiteral("\" port=\"30003\"/>"));
        QString account = QStringLiteral("      <account id=\"") + Escape(AccID.at(i)) + QLatin1Char('"');
        if (AccSavePW.value(i) == QLatin1String("true"))
            account += QStringLiteral(" password=\"") + Escape(AccPassword.value(i)) + QLatin1Char('"');
        if (AccCurrent.value(i) == QLatin1String("true"))
            account += QStringLiteral(" current=\"true\"");
        line(account + QStringLiteral("/>"));
        line(QStringLiteral("   </avatar>"));
        blank();
    }
    line(QStringLiteral("</init-file>"));
    return t.toLatin1();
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
