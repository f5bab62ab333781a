#pragma once
#include <QString>

// The avatar's statistics, kept as the text the server sent.
class Avatar_Stats {
public:
    void ClearStats();

    QString Name, Rank, Cash, Loan;
    QString Stamina, MaxStamina, Strength, MaxStrength, Dexterity, MaxDexterity;
    QString Intelligence, MaxIntelligence;
    QString HaulerCredits, AkCredits, MerchantCredits, TraderCredits;
};
