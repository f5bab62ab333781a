#include "automap/VexMap.h"

void VexMap::MakeMapDictionaries()
{
    LocExits.clear();
    LocName.clear();
}

// Map files are written once the map model exists.
void VexMap::SaveMap() {}
