// In tag mode every line from the server passes through here.
#include "app/MainWin.h"

void MainWin::ProcessLine(const QString &line)
{
    if (line.startsWith(QLatin1Char('<'))) {
        if (line.startsWith(QLatin1String("<s-no-op/>")))
            WriteRaw(QStringLiteral("<c-no-op/>\r\n"));
        return;
    }
    UpdateMainEditField(line + QLatin1Char('\n'));
}
