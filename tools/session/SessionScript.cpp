/*
 * Builds a repeatable stream of server lines for playing a session against the client, one round
 * of events at a time. nextRound clears the event list and runs the helpers in a fixed order; each
 * helper opens an event with a random pause through event() and then adds lines with recv().
 * Alongside the lines, main, story, caption and keepAlive record into shown, when it is set, what
 * the client should display and write back. The round counter chooses the planet and the place on
 * its street, and the flags located and remotePrices change what later lines expect. next() steps
 * a 32-bit xorshift state, and LineMix tallies lines by kind and by bytes.
 */
#include "session/SessionScript.h"

#include "alerts/SoundEffects.h"

#include <array>
#include <utility>

// The server's keep-alive and the answer the client is expected to write; LineMix::add counts the
// first apart from other tags.
const QByteArray kKeepAlive = "<s-no-op/>";
const QByteArray kKeepAliveAnswer = "<c-no-op/>";

namespace {
QByteArray Num(qint64 n) { return QByteArray::number(n); }
// Turns received Latin-1 bytes into the text that shown is expected to hold.
QString Text(const QByteArray &latin1) { return QString::fromLatin1(latin1); }

struct Planet {
    const char *name, *owner, *economy;
    // Place 0 of the street has this number and the rest follow it, so Venus uses 201 to 210.
    int firstLoc;   // the street's places are numbered on from here, one row of the map
};
// Ten rounds per planet, cycling, so round 30 is back on Mars.
const std::array<Planet, 3> kPlanets = {{
    {"Mars", "Nobody", "Agricultural", 101},
    {"Venus", "Ava", "Mining", 201},
    {"Sol Space", "Nobody", "Space", 301},
}};

// The ten places of a planet's street; its far end leads back to its start, so an hour's
// walk maps thirty places and no more.
const std::array<const char *, 10> kStreets = {"Landing Pad", "Main Street", "Market Row", "Cargo Yard",
                                               "Customs Hall", "Dock Bay", "Repair Shop", "Hotel Lobby",
                                               "Bar", "Exchange Hall"};
// players() takes its arrival from index k % 16 and its departure from (k + 8) % 16.
const std::array<const char *, 16> kPlayers = {"Zed", "Ava", "Brin", "Cole", "Dara", "Eno", "Fitz", "Gale",
                                               "Hob", "Ivo", "Jax", "Kerr", "Lum", "Moss", "Nyx", "Orla"};
const std::array<const char *, 8> kCommodities = {"Cereals", "Alloys", "Spices", "Textiles",
                                                  "Droids", "Gold", "Fruit", "Weapons"};
const std::array<const char *, 11> kAvatarStats = {"sta", "str", "dex", "int", "cash", "loan",
                                                   "hc", "ak", "merchant", "trader", "score"};
const std::array<const char *, 8> kShipStats = {"fuel", "hull", "engines", "computer",
                                                "cargo", "navcomp", "customs-cert", "ship"};
const std::array<const char *, 6> kSayings = {
    "has anyone seen the shuttle to Titan?", "prices on Venus are rising again",
    "I need 75 tons of Alloys, paying well", "watch out for pirates near the belt",
    "the bar on Mars serves a fine gin", "anyone for a cargo run?"};

// The street length maps a round onto a planet (k / 10) and a place (k % 10).
constexpr int kStreetLength = int(kStreets.size());
}

quint32 SessionScript::next()
{
    // xorshift: cheap, and the same on every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

void SessionScript::event(int minPause, int maxPause)
{
    // The pause is minPause plus pick of the span plus one, so 600 and 2500 add pick(1901) to 600;
    // the event starts with no lines.
    events.append({{}, minPause + pick(maxPause - minPause + 1)});
}

void SessionScript::recv(const QByteArray &line)
{
    // recv always appends to the last event, so every helper calls event() before its first recv.
    events.last().lines.append(line);
    if (shown)
        shown->scrollback += Text(line) + QLatin1Char('\n');
}

void SessionScript::main(const QString &text)
{
    if (!shown)
        return;
    // Lines starting with "+++" reach the main pane only while remotePrices is set, but the story
    // gets every line.
    if (!text.startsWith(QLatin1String("+++")) || remotePrices)
        shown->main += text + QLatin1Char('\n');
    shown->story += text + QLatin1Char('\n');
}

void SessionScript::story(const QString &text)
{
    if (shown)
        shown->story += text + QLatin1Char('\n');
}

void SessionScript::unknown(const QByteArray &line)
{
    // The raw line goes into scrollback first and the client's error line after it.
    recv(line);
    if (shown)
        shown->scrollback += QStringLiteral("ERROR - Unknown xml element in - ") + Text(line) + QLatin1Char('\n');
}

void SessionScript::caption(const char *control, const QString &text)
{
    if (shown)
        shown->captions[QLatin1String(control)] = text;
}

void SessionScript::keepAlive()
{
    // The server line is recorded even when shown is null; the answer, with CRLF, is expected in
    // both scrollback and the client's writes, and it is counted.
    recv(kKeepAlive);
    if (!shown)
        return;
    shown->scrollback += Text(kKeepAliveAnswer) + QLatin1Char('\n');
    shown->clientWrites += kKeepAliveAnswer + "\r\n";
    ++shown->keepAlives;
}

QList<SessionEvent> SessionScript::nextRound()
{
    // round is read before it is incremented, so the first call builds round 0.
    const int k = round++;
    // k = 23 gives 23 / 10 = 2, Sol Space; k = 30 wraps to index 0, Mars.
    const QByteArray planet = kPlanets[size_t((k / kStreetLength) % int(kPlanets.size()))].name;
    events.clear();
    // A landing happens only at place 0 of a street, and outside the Live mix only in the very
    // first round.
    if (k % kStreetLength == 0 && (mix == Mix::Live || k == 0))
        landing(planet, k);
    location(planet, k);
    stats();
    players(planet, k);
    strayLines(k);
    exchange(planet, k);
    comms();
    // The work board comes in rounds 3, 8, 13 and so on.
    if (k % 5 == 3)
        workBoard(planet);
    keepAlives();
    // Dump adds a final event with no pause holding three times the round's line count, e.g. 60
    // lines bring 180 dump lines.
    if (mix == Mix::Dump) {
        qsizetype lines = 0;
        for (const SessionEvent &e : events)
            lines += e.lines.size();
        events.append({textDump(3 * lines), 0});
    }
    // Returns the events and leaves the member empty for the next round.
    return std::exchange(events, {});
}

void SessionScript::landing(const QByteArray &planet, int k)
{
    const Planet &p = kPlanets[size_t((k / kStreetLength) % int(kPlanets.size()))];
    event(1500, 3000);
    recv("<s-sound name='landing'/>");
    recv("You touch down on " + planet + '.');
    main(QStringLiteral("You touch down on ") + Text(planet) + QLatin1Char('.'));
    recv("<s-new-map system='Sol' name='" + planet + "' owner='" + p.owner + "'/>");
    recv("<s-map-info economy='" + QByteArray(p.economy) + "' workers='" + Num(1000 + pick(500)) + "' yard='"
         + Num(pick(10)) + "' fleet='Sol Guard'/>");
    recv("<s-add-factory output='" + QByteArray(kCommodities[size_t(pick(8))]) + "'/>");
    // A factory is added and then deleted, so both tags are exercised.
    recv("<s-add-factory output='Alloys'/>");
    recv("<s-delete-factory output='Alloys'/>");
    recv("<s-update-workers workers='" + Num(1000 + pick(500)) + "'/>");
    // The first infrastructure report, before any location, makes the client look around.
    recv("<s-update-infra/>");
    // The look is expected only before the first location; location() sets located, so later
    // landings expect no write.
    if (shown && !located)
        shown->clientWrites += "look\r\n";
}

void SessionScript::location(const QByteArray &planet, int k)
{
    const Planet &p = kPlanets[size_t((k / kStreetLength) % int(kPlanets.size()))];
    const int pos = k % kStreetLength;
    const QByteArray street = kStreets[size_t(pos)];
    const QByteArray name = street + ", " + planet;
    // Both exits wrap around the street: on Mars at place 9 (room 110), east is 101 and west is
    // 109.
    const QByteArray east = Num(p.firstLoc + (pos + 1) % kStreetLength);
    const QByteArray west = Num(p.firstLoc + (pos + kStreetLength - 1) % kStreetLength);
    const QByteArray first = "You stand in the " + street + '.';
    const QByteArray cranes = "Cranes swing overhead, round " + Num(k) + '.';

    // The description runs over four more lines, a blank one among them.
    event(600, 2500);
    // The first description line shares its line with the opening tag, and the closing tag ends
    // the last line.
    recv("<s-new-loc name='" + name + "' loc-num='" + Num(p.firstLoc + pos) + "' e='" + east + "' w='" + west
         + "'>" + first);
    // The main pane gets only the place's name, while the description lines go to the story.
    main(Text(name));
    story(Text(first));
    recv(cranes);
    story(Text(cranes));
    recv("");
    story(QString());
    recv("+++ A sign flickers +++");
    story(QStringLiteral("+++ A sign flickers +++"));
    recv("Exits lead east and west.</s-new-loc>");
    story(QStringLiteral("Exits lead east and west."));
    located = true;
    // The expected location text joins all five lines, including the blank one and the "+++" line.
    if (shown)
        shown->location = Text(name + '\n' + first + '\n' + cranes + "\n\n+++ A sign flickers +++\nExits lead east and west.\n");

    const QByteArray crate = "A crate of " + QByteArray(kCommodities[size_t(pick(8))]) + " lies here.";
    recv("<s-contents name='crate'>" + crate + "</s-contents>");
    main(Text(crate));
    // The droid has an empty body, so nothing is expected in the main pane.
    recv("<s-contents name='droid'></s-contents>");
    recv("<s-remove-contents name='crate'>The crate is taken away.</s-remove-contents>");
    main(QStringLiteral("The crate is taken away."));
    keepAlive();
}

void SessionScript::stats()
{
    event(300, 1200);
    // Two random avatar stats, each carrying max, cur and amount at once, then one random ship
    // stat.
    for (int i = 0; i < 2; ++i)
        recv("<s-player-stats name='Vexer' rank='Trader' stat='" + QByteArray(kAvatarStats[size_t(pick(11))])
             + "' max='100' cur='" + Num(pick(101)) + "' amount='" + Num(pick(100000)) + "'/>");
    recv("<s-ship-stats class='Dart' stat='" + QByteArray(kShipStats[size_t(pick(8))]) + "' max='200' cur='"
         + Num(pick(201)) + "'/>");
}

void SessionScript::players(const QByteArray &planet, int k)
{
    // Players come and go; no more than half the pool is ever in.
    const QByteArray in = kPlayers[size_t(k % 16)], out = kPlayers[size_t((k + 8) % 16)];
    event(200, 1500);
    recv("<s-add-player name='" + in + "' rank='" + Num(1 + pick(9)) + "'/>");
    recv(in + " has entered the game.");
    main(Text(in) + QStringLiteral(" has entered the game."));
    recv("<s-remove-player name='" + out + "'/>");
    recv(out + " has left the game.");
    main(Text(out) + QStringLiteral(" has left the game."));
    // The loop runs pick(2) + 1 times.
    for (int i = pick(2); i >= 0; --i) {
        const QByteArray said = QByteArray(kPlayers[size_t(pick(16))]) + " says, \"" + kSayings[size_t(pick(6))] + '"';
        recv(said);
        main(Text(said));
    }
    recv("Prices &lt;rising&gt; on " + planet + " &amp; beyond");
    // The line arrives with escaped entities, and the main pane is expected to show them decoded.
    main(QStringLiteral("Prices <rising> on ") + Text(planet) + QStringLiteral(" & beyond"));
}

void SessionScript::strayLines(int k)
{
    // Blank lines are kept, a tag after text is never acted on, text after a closing tag is
    // dropped, and a lone closing tag or an empty one is no text.
    event(200, 1000);
    recv("You hear a distant hum.");
    main(QStringLiteral("You hear a distant hum."));
    recv("");
    main(QString());
    recv(" ");
    main(QStringLiteral(" "));
    recv("  two blanks are a line");
    main(QStringLiteral("  two blanks are a line"));
    recv("A voice says hello <s-contents name='ghost'>");
    main(QStringLiteral("A voice says hello "));
    recv("<s-default>The tannoy crackles; shuttle " + Num(k) + " leaves soon;</s-default> dropped");
    main(QStringLiteral("The tannoy crackles; shuttle ") + QString::number(k) + QStringLiteral(" leaves soon;"));
    recv("</s-default>");
    // Going through unknown, the empty tag also expects the client's error line.
    unknown("<s-default/>");
}

void SessionScript::exchange(const QByteArray &planet, int k)
{
    event(500, 2000);
    recv("<s-exchange name='" + planet + "'/>");
    // The caption is expected with a leading space.
    caption("ExchangeNameBevelButton", QLatin1Char(' ') + Text(planet) + QStringLiteral(" Trading Exchange"));
    // Both names step by two through the commodities: k = 3 sells Fruit and buys Weapons, and k =
    // 4 sells Cereals and buys Alloys.
    const QByteArray sold = kCommodities[size_t((2 * k) % 8)], bought = kCommodities[size_t((2 * k + 1) % 8)];
    recv("<s-exch-sell name='" + sold + "' stock='" + Num(pick(900)) + "' price='" + Num(10 + pick(200)) + "'/>");
    recv("<s-exch-buy name='" + bought + "' price='" + Num(10 + pick(200)) + "'/>");
    // A remote price report: its price lines reach the main pane, and the exchange in view
    // keeps its own prices.
    recv("<s-default>You requested spot market prices for " + planet + "</s-default>");
    main(QStringLiteral("You requested spot market prices for ") + Text(planet));
    // Set only around the price line; after it is cleared, "+++ out of a report +++" is kept out
    // of the main pane and reaches only the story.
    remotePrices = true;
    const QByteArray price = "+++ " + sold + ' ' + Num(10 + pick(30)) + " ig/ton +++";
    recv(price);
    main(Text(price));
    recv("<s-exch-sell name='" + sold + "' stock='1' price='999'/>");
    recv("<s-default>The exchange display shows the prices again</s-default>");
    remotePrices = false;
    main(QStringLiteral("The exchange display shows the prices again"));
    recv("+++ out of a report +++");
    main(QStringLiteral("+++ out of a report +++"));
}

void SessionScript::comms()
{
    const QByteArray who = kPlayers[size_t(pick(16))];
    const QByteArray said = kSayings[size_t(pick(6))];
    event(400, 2000);
    recv("<s-tb name='" + who + "'>" + said + "</s-tb>");
    // Tight beam, examine and spynet lines are expected with their tags rewritten and their
    // entities decoded, and the examine and spynet headers are expected as button captions.
    main(QStringLiteral("Your comm unit signals a tight beam message from ") + Text(who) + QStringLiteral(", \"")
         + Text(said) + QLatin1Char('"'));
    recv("<s-examine-start name='" + who + "' rank='Captain'/>");
    caption("ExamineBevelButton", QStringLiteral("Examine Captain ") + Text(who));
    recv("<s-examine>Tall &amp; thin, in a worn flight suit.</s-examine>");
    story(QStringLiteral("Tall & thin, in a worn flight suit."));
    recv("<s-spynet-start name='" + who + "' rank='Merchant'/>");
    caption("SpynetBevelButton", QStringLiteral("Spynet Report for Merchant ") + Text(who));
    recv("<s-spynet>" + who + " trades in Alloys &amp; owes the bank.</s-spynet>");
    story(Text(who) + QStringLiteral(" trades in Alloys & owes the bank."));
    keepAlive();
}

void SessionScript::workBoard(const QByteArray &planet)
{
    event(500, 2500);
    // The sound name is drawn from the whole SoundEffects::kAll list.
    const char *sound = SoundEffects::kAll[size_t(pick(int(SoundEffects::kAll.size())))].name;
    recv("<s-sound name='" + QByteArray(sound) + "'/>");
    recv("<s-default>Work available at the " + planet + " board.</s-default>");
    main(QStringLiteral("Work available at the ") + Text(planet) + QStringLiteral(" board."));
    for (int j = 1; j <= 4; ++j) {
        // Four numbered jobs in the workboard's format, each bound from the current planet to
        // Titan.
        const QByteArray job = Num(j) + ". From " + planet + " to Titan - " + Num(5 + pick(70)) + " tons of "
            + kCommodities[size_t(pick(8))] + " - " + Num(1 + pick(40)) + "gtu " + Num(1 + pick(200)) + "ig/tn "
            + Num(pick(5)) + "hcr";
        recv("<s-default>" + job + "</s-default>");
        main(Text(job));
    }
}

void SessionScript::keepAlives()
{
    event(200, 1000);
    keepAlive();
    // The weather tag and a stray closing tag each expect an error line, while the sound and
    // rev-no-op tags add only to scrollback.
    unknown("<s-weather sky='grey'/>");
    unknown("</s-new-loc>");
    recv("<s-sound name='teletype'/>");
    recv("<s-rev-no-op/>");
    keepAlive();
}

QList<QByteArray> SessionScript::textDump(qsizetype count)
{
    static const std::array<const char *, 4> kShips = {"pirate raider", "Sol Guard cutter", "ore hauler", "drone"};
    QList<QByteArray> lines;
    // Lines are added until the count is reached; a count of 0 gives an empty list.
    while (lines.size() < count) {
        const QByteArray ship = kShips[size_t(pick(int(kShips.size())))];
        switch (pick(6)) {
        case 0:
            lines << "Your laser hits the " + ship + " for " + Num(1 + pick(90)) + " points of damage.";
            break;
        case 1:
            lines << "The " + ship + "'s shields flicker and hold at " + Num(pick(101)) + "%.";
            break;
        case 2:
            lines << QByteArray(kPlayers[size_t(pick(16))]) + " says, \"" + kSayings[size_t(pick(6))] + '"';
            break;
        case 3:
            lines << "+++ " + QByteArray(kCommodities[size_t(pick(8))]) + " falls to " + Num(5 + pick(200))
                     + " ig/ton on the " + kPlanets[size_t(pick(3))].name + " exchange +++";
            break;
        case 4:
            lines << "Missiles streak past; the " + ship + " turns away &amp; climbs.";
            break;
        // The default branch takes case 5.
        default:
            lines << "Ship's computer: hull " + Num(pick(201)) + "/200, fuel " + Num(pick(201)) + "/200.";
            break;
        }
    }
    return lines;
}

void LineMix::add(const QByteArray &line)
{
    // Each line counts two extra bytes for its CRLF, so a 10-byte line adds 12.
    bytes += line.size() + 2;
    // Any line starting with '<' counts as a tag, and everything else is text, the empty line
    // included.
    if (line == kKeepAlive)
        ++keepAlives;
    else if (line.startsWith('<'))
        ++tags;
    else
        ++text;
}
