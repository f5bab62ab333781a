// The settings reader over any text a settings file could hold.
#include "FuzzTarget.h"
#include "settings/MacroOptions.h"

#include "alerts/Friend_Stats.h"
#include "app/MainWin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MainWin &win = FuzzWindow();
    // The file's bytes are its characters, one to one.
    win.Initiate->Apply(QString::fromLatin1(FuzzBytes(data, size)));
    // What was read must write out again.
    (void)win.Initiate->FileText();
    // A long run must not pile up accounts or friends from one input to the next.
    for (QStringList *list : {&win.Initiate->AccName, &win.Initiate->AccID, &win.Initiate->AccPassword,
                              &win.Initiate->AccCurrent, &win.Initiate->AccSavePW})
        list->clear();
    win.Friends->FriendsList.clear();
    for (QString &macro : win.MacroKeys().Macros)
        macro.clear();
    return 0;
}
