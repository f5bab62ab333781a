// Panel pictures and the tight-beam conversation.
#include "app/MainWin.h"

void MainWin::UpdateShipCanvas(const QString &shipClass)
{
    Q_UNUSED(shipClass);
}

void MainWin::EndTightBeamComms()
{
    TBName.clear();
}

void MainWin::UpdateTightBeamEditField(const QString &text)
{
    Q_UNUSED(text);
}
