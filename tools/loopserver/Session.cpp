/*
 * Builds the made-up session deterministically. A xorshift state, seeded in the constructor,
 * drives pick(), which chooses every varying name, number and optional line, so one seed gives the
 * same rounds in the same order. Each nextRound call advances the round counter and builds its
 * events from that number: a landing on each new planet, a step along a ten-cell loop, stats,
 * players coming and going, then exchange, examine, job-board and weather events on fixed
 * remainders, with a keep-alive closing every round. LineMix tallies the lines it is given by kind
 * and by wire bytes for the loop server's reports.
 */
#include "Session.h"

#include <array>

// The keep-alive probe ends every round. LineMix tells it apart from other tags by comparing whole
// lines with it, and the loop server counts the client's lines that equal the answer.
const QByteArray kKeepAlive = "<s-no-op/>";
const QByteArray kKeepAliveAnswer = "<c-no-op/>";

namespace {
QByteArray Num(qint64 n) { return QByteArray::number(n); }

struct Planet {
    const char *name, *owner, *economy;
    // These give the top-left cell of the planet's loop on a grid 64 columns wide; LocNum adds the
    // loop's offset to them.
    int firstRow, firstCol;
};
const std::array<Planet, 3> kPlanets = {{
    {"Mars", "Nobody", "Agricultural", 10, 20},
    {"Venus", "Ava", "Mining", 30, 5},
    {"Sol Space", "Nobody", "Space", 2, 40},
}};

// Ten locations round the edge of a four by three block: the avatar walks the loop.
struct Cell {
    int col, row;
};
// The cells run once round the block: along the top row, down the right side, back along the
// bottom and up to (0, 1). Each cell is one step in one direction from the next, and the last is
// one step from the first.
const std::array<Cell, 10> kLoop = {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}};
// There is one street per loop cell, indexed by the same position.
const std::array<const char *, 10> kStreets = {"Landing Pad", "Main Street", "Market Row", "Cargo Yard",
                                               "Customs Hall", "Dock Bay", "Repair Shop", "Hotel Lobby",
                                               "Bar", "Exchange Hall"};
const std::array<const char *, 16> kPlayers = {"Zed", "Ava", "Brin", "Cole", "Dara", "Eno", "Fitz", "Gale",
                                               "Hob", "Ivo", "Jax", "Kerr", "Lum", "Moss", "Nyx", "Orla"};
const std::array<const char *, 8> kCommodities = {"Cereals", "Alloys", "Spices", "Textiles",
                                                  "Droids", "Gold", "Fruit", "Weapons"};
const std::array<const char *, 5> kSounds = {"friends", "alert", "teletype", "landing", "takeoff"};
const std::array<const char *, 11> kAvatarStats = {"sta", "str", "dex", "int", "cash", "loan",
                                                   "hc", "ak", "merchant", "trader", "score"};
const std::array<const char *, 8> kShipStats = {"fuel", "hull", "engines", "computer",
                                                "cargo", "navcomp", "customs-cert", "ship"};
const std::array<const char *, 6> kSayings = {
    "has anyone seen the shuttle to Titan?", "prices on Venus are rising again",
    "I need 75 tons of Alloys, paying well", "watch out for pirates near the belt",
    "the bar on Mars serves a fine gin", "anyone for a cargo run?"};

// A cell's number is row × 64 + column. For example, Venus (row 30, col 5) at position 4, which is
// cell (3, 1), gives 64 × 31 + 8 = 1992.
int LocNum(const Planet &p, int pos)
{
    return 64 * (p.firstRow + kLoop[pos].row) + p.firstCol + kLoop[pos].col;
}

// The exit from one cell of the loop to its neighbour.
QByteArray Exit(const Planet &p, int from, int to)
{
    // Neighbouring cells differ in exactly one of dc and dr, so its sign picks the direction, with
    // rows growing southwards. For example, position 0 to 9 has dr = +1, giving s; position 9 to 0
    // gives n.
    const int dc = kLoop[to].col - kLoop[from].col, dr = kLoop[to].row - kLoop[from].row;
    const char *dir = dc > 0 ? "e" : dc < 0 ? "w" : dr > 0 ? "s" : "n";
    return QByteArray(" ") + dir + "='" + Num(LocNum(p, to)) + '\'';
}
}

// Steps the 32-bit state with shifts 13, 17 and 5 and returns it. A zero state would stay zero,
// and the constructor turns a zero seed into 1 so that never happens.
quint32 SessionScript::next()
{
    // xorshift: cheap, and the same on every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

QList<SessionEvent> SessionScript::nextRound()
{
    // The increment happens after the read, so the first call builds round 0. The planet changes
    // every ten rounds: rounds 0–9 are on Mars, 10–19 on Venus, 20–29 on Sol Space, and round 30
    // is back on Mars.
    const int k = round++;
    const Planet &planet = kPlanets[(k / 10) % kPlanets.size()];
    const QByteArray planetName = planet.name;
    QList<SessionEvent> events;
    // Appends an empty event whose pause is drawn evenly from minPause to maxPause inclusive, and
    // returns its line list to fill. Another append may move the list, so each block finishes
    // filling its event before calling event again.
    const auto event = [&](int minPause, int maxPause) -> QList<QByteArray> & {
        events.append({{}, minPause + pick(maxPause - minPause + 1)});
        return events.last().lines;
    };

    // Live mode lands at the start of every ten rounds, which is each arrival at a new planet.
    // Dump mode lands only in round 0. The Alloys factory is added and then deleted within the
    // same event.
    if (k % 10 == 0 && (mix == Mix::Live || k == 0)) {
        auto &e = event(1500, 3000);
        e << "<s-sound name='landing'/>"
          << "You touch down on " + planetName + '.'
          << "<s-new-map system='Sol' name='" + planetName + "' owner='" + planet.owner + "'/>"
          << "<s-map-info economy='" + QByteArray(planet.economy) + "' workers='" + Num(1000 + pick(500))
                 + "' yard='" + Num(pick(10)) + "' fleet='Sol Guard'/>"
          << "<s-add-factory output='" + QByteArray(kCommodities[pick(8)]) + "'/>"
          << "<s-add-factory output='Alloys'/>"
          << "<s-delete-factory output='Alloys'/>"
          << "<s-update-workers workers='" + Num(1000 + pick(500)) + "'/>";
    }

    // A step along the loop: the location, described over several lines, and what lies there.
    const int pos = k % int(kLoop.size());
    // These are the loop neighbours with wraparound: at position 0, prev is 9 and after is 1.
    const int prev = (pos + int(kLoop.size()) - 1) % int(kLoop.size()), after = (pos + 1) % int(kLoop.size());
    const QByteArray street = kStreets[pos];
    {
        auto &e = event(600, 2500);
        e << "<s-new-loc name='" + street + ", " + planetName + "' loc-num='" + Num(LocNum(planet, pos)) + '\''
                 + Exit(planet, pos, after) + Exit(planet, pos, prev) + ">You stand in the " + street + '.'
          << "Traders hurry past with crates and data slates; the air smells of fuel."
          << ""
          << "+++ A sign flickers: " + street + " +++"
          << "Exits lead on along the street.</s-new-loc>"
          << "<s-contents name='crate'>A crate of " + QByteArray(kCommodities[pick(8)]) + " lies here.</s-contents>"
          << "<s-contents name='droid'></s-contents>";
        // In about one round in three, the crate is taken away again in the same event.
        if (pick(3) == 0)
            e << "<s-remove-contents name='crate'>The crate is taken away.</s-remove-contents>";
    }

    {
        auto &e = event(300, 1200);
        for (int i = 0; i < 3; ++i) {
            // Stat names are drawn with repeats allowed, so one event can update the same stat
            // twice.
            const QByteArray stat = kAvatarStats[pick(int(kAvatarStats.size()))];
            e << "<s-player-stats name='Vexer' rank='Trader' stat='" + stat + "' max='100' cur='" + Num(pick(101))
                     + "' amount='" + Num(pick(100000)) + "'/>";
        }
        for (int i = 0; i < 2; ++i) {
            const QByteArray stat = kShipStats[pick(int(kShipStats.size()))];
            e << "<s-ship-stats class='Dart' stat='" + stat + "' max='200' cur='" + Num(pick(201)) + "'/>";
        }
    }

    {
        // Players come and go; no more than half the pool is ever in.
        const QByteArray in = kPlayers[k % kPlayers.size()], out = kPlayers[(k + 8) % kPlayers.size()];
        auto &e = event(200, 1500);
        e << "<s-add-player name='" + in + "' rank='" + Num(1 + pick(9)) + "'/>"
          << in + " has entered the game."
          << "<s-remove-player name='" + out + "'/>"
          << out + " has left the game.";
        // pick(3) gives 0 to 2 and the loop runs down to 0 inclusive, so one to three random
        // players speak.
        for (int i = pick(3); i >= 0; --i)
            e << QByteArray(kPlayers[pick(16)]) + " says, \"" + kSayings[pick(6)] + '"';
        // Every round carries text with escaped entities, so the client's handling of &lt;, &gt;
        // and &amp; is exercised throughout.
        e << "Prices &lt;rising&gt; on " + planetName + " &amp; beyond";
    }

    // Rounds 1, 4, 7 and so on carry a full exchange listing: a sell line and a buy line for each
    // of the eight commodities, then default-tagged text.
    if (k % 3 == 1) {
        auto &e = event(500, 2000);
        e << "<s-exchange name='" + planetName + "'/>";
        for (const char *c : kCommodities) {
            e << "<s-exch-sell name='" + QByteArray(c) + "' stock='" + Num(pick(900)) + "' price='"
                     + Num(10 + pick(200)) + "'/>";
            e << "<s-exch-buy name='" + QByteArray(c) + "' price='" + Num(10 + pick(200)) + "'/>";
        }
        e << "<s-default>You requested spot market prices for " + planetName + "</s-default>"
          << "+++ Cereals " + Num(10 + pick(30)) + " ig/ton +++"
          << "+++ Alloys " + Num(80 + pick(30)) + " ig/ton +++"
          << "<s-default>The exchange display shows the prices again</s-default>";
    }

    // Rounds 2, 6, 10 and so on carry a tell from a random player, followed by examine and spynet
    // blocks about that player.
    if (k % 4 == 2) {
        const QByteArray who = kPlayers[pick(16)];
        auto &e = event(400, 2000);
        e << "<s-tb name='" + who + "'>" + kSayings[pick(6)] + "</s-tb>"
          << "<s-examine-start name='" + who + "' rank='Captain'/>"
          << "<s-examine>Tall &amp; thin, in a worn flight suit.</s-examine>"
          << "<s-spynet-start name='" + who + "' rank='Merchant'/>"
          << "<s-spynet>" + who + " trades in Alloys and owes the bank.</s-spynet>";
    }

    // Rounds 3, 8, 13 and so on carry a sound and a job board of four numbered offers.
    if (k % 5 == 3) {
        auto &e = event(500, 2500);
        e << "<s-sound name='" + QByteArray(kSounds[pick(5)]) + "'/>"
          << "<s-default>Work available at the " + planetName + " board.</s-default>";
        for (int j = 1; j <= 4; ++j)
            e << "<s-default>" + Num(j) + ". From " + planetName + " to Titan - " + Num(5 + pick(70))
                     + " tons of " + kCommodities[pick(8)] + " - " + Num(1 + pick(40)) + "gtu "
                     + Num(1 + pick(200)) + "ig/tn " + Num(pick(5)) + "hcr</s-default>";
        e << "<s-default>The tannoy crackles; shuttle " + Num(k) + " leaves soon;</s-default>";
    }

    {
        auto &e = event(200, 1000);
        // Every round ends with one keep-alive, so n rounds expect at least n answers. Rounds 5,
        // 12, 19 and so on also add a weather tag and a lone closing </s-new-loc> line.
        e << kKeepAlive << "<s-rev-no-op/>";
        if (k % 7 == 5)
            e << "<s-weather sky='grey'/>" << "</s-new-loc>";
    }
    // Dump mode appends one more event, with no pause, holding three times as many text lines as
    // the round's other events. For example, a round of 40 lines gets a 120-line dump.
    if (mix == Mix::Dump) {
        qsizetype lines = 0;
        for (const SessionEvent &e : events)
            lines += e.lines.size();
        events.append({textDump(3 * lines), 0});
    }
    return events;
}

// Draws lines until count is reached; each kind is chosen by pick(6). The ship is drawn for every
// line before the kind, even for kinds that never use it.
QList<QByteArray> SessionScript::textDump(qsizetype count)
{
    static const std::array<const char *, 4> kShips = {"pirate raider", "Sol Guard cutter", "ore hauler", "drone"};
    QList<QByteArray> lines;
    while (lines.size() < count) {
        const QByteArray ship = kShips[pick(int(kShips.size()))];
        switch (pick(6)) {
        case 0:
            lines << "Your laser hits the " + ship + " for " + Num(1 + pick(90)) + " points of damage.";
            break;
        case 1:
            lines << "The " + ship + "'s shields flicker and hold at " + Num(pick(101)) + "%.";
            break;
        case 2:
            lines << QByteArray(kPlayers[pick(16)]) + " says, \"" + kSayings[pick(6)] + '"';
            break;
        case 3:
            lines << "+++ " + QByteArray(kCommodities[pick(8)]) + " falls to " + Num(5 + pick(200))
                     + " ig/ton on the " + kPlanets[pick(3)].name + " exchange +++";
            break;
        case 4:
            lines << "Missiles streak past; the " + ship + " turns away &amp; climbs.";
            break;
        default:
            lines << "Ship's computer: hull " + Num(pick(201)) + "/200, fuel " + Num(pick(201)) + "/200.";
            break;
        }
    }
    return lines;
}

void LineMix::add(const QByteArray &line)
{
    // Counts the line plus its CR LF, matching what is sent on the wire. The keep-alive is tallied
    // on its own, any other line starting with '<' counts as a tag, and everything else, including
    // empty lines, counts as text.
    bytes += line.size() + 2;
    if (line == kKeepAlive)
        ++keepAlives;
    else if (line.startsWith('<'))
        ++tags;
    else
        ++text;
}
