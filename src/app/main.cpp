#include "app/App.h"
#include "app/MainWin.h"

int main(int argc, char **argv)
{
    App app(argc, argv);
    MainWin win(MakeQtPlatform());
    win.Event_Open();
    win.show();
    return app.exec();
}
