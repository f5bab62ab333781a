// Workboards > Cargo. The workboard window itself comes with the cargo work.
#include "app/MainWin.h"

bool MainWin::_WorkCargo_Action()
{
    if (Avatar->Rank == QLatin1String("Groundhog")) {
        if (platform.prompts)
            platform.prompts->message(QStringLiteral("Groundhogs can't use the cargo workboard"));
        return false;
    }
    cargoactive = true;
    return false;
}
