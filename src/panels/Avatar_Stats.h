#pragma once
#include <QString>

// The avatar's statistics, kept as the text the server sent.
class Avatar_Stats {
public:
    void ClearStats();
    // Takes the statistic named by keyword from its tag line.
    void ProcessStat(const QString &line, const QString &keyword);

    QString Name, Rank, Cash, Loan;
    QString Stamina, MaxStamina, Strength, MaxStrength, Dexterity, MaxDexterity;
    QString Intelligence, MaxIntelligence;
    QString HaulerCredits, AkCredits, MerchantCredits, TraderCredits;
};
