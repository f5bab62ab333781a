#include "panels/Exchange_Stats.h"

// The price list and the groups are filled in with the exchange panel.
void Exchange_Stats::SetBasePrices() {}
void Exchange_Stats::SetCommodities() {}
