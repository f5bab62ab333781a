#pragma once
#include <QString>

// What a statistics line did to its record, for the window to follow.
enum class StatChange {
    None,       // a keyword the record does not know: nothing changed
    Stored,     // values stored: the panel's list is rebuilt
    ShowPage,   // the server asks for the panel's page to be shown
};

// The avatar's statistics, kept as the text the server sent.
class Avatar_Stats {
public:
    // Takes the statistic named by keyword from its tag line.
    StatChange ProcessStat(const QString &line, const QString &keyword);
    // Forgets the loan and the credits before a new connection.
    void ClearStats();

    QString Name, Rank, Cash, Loan;
    QString Stamina, MaxStamina, Strength, MaxStrength, Dexterity, MaxDexterity;
    QString Intelligence, MaxIntelligence;
    QString HaulerCredits, AkCredits, MerchantCredits, TraderCredits;
};
