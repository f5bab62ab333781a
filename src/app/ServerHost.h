#pragma once
#include <QString>

// The game server's host name, fixed when the program is built; nothing at run time
// changes it. It is compiled in its own small unit, so a second build of the program for
// another host (the end-to-end test's loopback server) costs one file.
QString ServerHost();
