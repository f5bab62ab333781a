// Workboards > Cargo.
#include "app/MainWin.h"
#include "panels/CargoWin.h"
#include "keyboard/WindowShowing.h"

bool MainWin::_WorkCargo_Action()
{
    if (Avatar->Rank == QLatin1String("Groundhog")) {
        if (platform.prompts)
            platform.prompts->message(QStringLiteral("Groundhogs can't use the cargo workboard"));
        return false;
    }
    if (!cargoWin)
        cargoWin = new CargoWin(this);
    // Job lines go to the list of whichever workboard is open, and nowhere while none is.
    Cargo->OfferJob = [this](const QString &job) {
        if (cargoWin)
            cargoWin->UpdateWorkListBox(job);
    };
    ShowForTyping(cargoWin);
    cargoactive = true;
    return false;
}
