#pragma once
// What every fuzz target shares: the libFuzzer entry points, a Qt application made once,
// and one real main window on fakes that the inputs are fed to.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

class MainWin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// The offscreen application and a main window after its start-up, made on first use and
// kept for the whole run (making a window per input would be a thousand times slower).
MainWin &FuzzWindow();
inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}
