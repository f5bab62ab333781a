/*
 * Fills the avatar and ship records from the server's stat lines and forgets the parts that belong
 * to one connection. Each ProcessStat matches the keyword exactly against its own set and copies
 * attribute values from the line into text fields. It answers Stored when it kept something,
 * ShowPage for its page keyword ("score" or "ship") and None otherwise. ClearStats empties only
 * some fields; the rest stay until the server sends them again.
 */
#include "panels/Avatar_Stats.h"
#include "panels/Ship_Stats.h"
#include "protocol/XML_Parser.h"

void Avatar_Stats::ClearStats()
{
    // The avatar list shows these five only when they are non-empty, so clearing them hides their
    // rows until the server sends them again.
    Loan.clear();
    HaulerCredits.clear();
    AkCredits.clear();
    MerchantCredits.clear();
    TraderCredits.clear();
}

void Ship_Stats::ClearStats()
{
    // ProcessStat only ever sets these true, so this is the one place where a flag from an earlier
    // connection is dropped.
    navcomp = false;
    customs = false;
}

namespace {
// Each record reads its statistics with a parser of its own.
const XML_Parser StatParser;
QString Attr(const QString &line, const char *key)
{
    return StatParser.FindDataFromElement(line, QLatin1String(key));
}
}

StatChange Avatar_Stats::ProcessStat(const QString &line, const QString &keyword)
{
    // Fills both halves of a max/cur pair from one line; the maximum field is always passed first.
    const auto pair = [&](QString &max, QString &cur) {
        max = Attr(line, "max=");
        cur = Attr(line, "cur=");
    };
    if (keyword == QLatin1String("sta"))
        pair(MaxStamina, Stamina);
    else if (keyword == QLatin1String("str"))
        pair(MaxStrength, Strength);
    else if (keyword == QLatin1String("dex"))
        pair(MaxDexterity, Dexterity);
    else if (keyword == QLatin1String("int"))
        pair(MaxIntelligence, Intelligence);
    else if (keyword == QLatin1String("cash"))
        Cash = Attr(line, "amount=");
    else if (keyword == QLatin1String("loan"))
        Loan = Attr(line, "amount=");
    else if (keyword == QLatin1String("hc"))
        HaulerCredits = Attr(line, "amount=");
    else if (keyword == QLatin1String("ak"))
        AkCredits = Attr(line, "amount=");
    else if (keyword == QLatin1String("merchant"))
        MerchantCredits = Attr(line, "amount=");
    else if (keyword == QLatin1String("trader"))
        TraderCredits = Attr(line, "amount=");
    else
        return keyword == QLatin1String("score") ? StatChange::ShowPage : StatChange::None;
    return StatChange::Stored;
}

StatChange Ship_Stats::ProcessStat(const QString &line, const QString &keyword)
{
    const auto pair = [&](QString &max, QString &cur) {
        max = Attr(line, "max=");
        cur = Attr(line, "cur=");
    };
    if (keyword == QLatin1String("fuel"))
        pair(MaxFuel, Fuel);
    else if (keyword == QLatin1String("hull"))
        pair(MaxHull, Hull);
    else if (keyword == QLatin1String("engines"))
        pair(MaxEngines, Engines);
    else if (keyword == QLatin1String("computer"))
        pair(MaxComputer, Computer);
    else if (keyword == QLatin1String("cargo"))
        pair(MaxCargo, Cargo);
    else if (keyword == QLatin1String("navcomp"))
        navcomp = true;
    else if (keyword == QLatin1String("customs-cert"))
        customs = true;
    else
        return keyword == QLatin1String("ship") ? StatChange::ShowPage : StatChange::None;
    return StatChange::Stored;
}
