#include "panels/Infra_Stats.h"

void Infra_Stats::AddFactory(const QString &output)
{
    Factories.append(output);
}

void Infra_Stats::DeleteFactory(const QString &output)
{
    // One factory closes: the others of the same output stay.
    Factories.removeOne(output);
}

void Infra_Stats::ClearFactories()
{
    Factories.clear();
}
