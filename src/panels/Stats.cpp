#include "panels/Avatar_Stats.h"
#include "panels/Ship_Stats.h"

void Avatar_Stats::ClearStats()
{
    Loan.clear();
    HaulerCredits.clear();
    AkCredits.clear();
    MerchantCredits.clear();
    TraderCredits.clear();
}

void Ship_Stats::ClearStats()
{
    navcomp = false;
    customs = false;
}
