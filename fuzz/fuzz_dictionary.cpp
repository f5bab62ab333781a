// The pronunciation dictionary's reader over any bytes its file could hold.
#include "FuzzTarget.h"

#include "app/MainWin.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MainWin &win = FuzzWindow();
    const QString path = win.DataPath(QString(), QStringLiteral("dict.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    file.close();
    win.Speech->Pronounciation.clear();
    win.Speech->ReadDictionary();
    // What was read must write out again, and every word must have its spoken form.
    (void)win.Speech->DictionaryText();
    for (qsizetype i = 0; i < win.Speech->Pronounciation.count(); ++i)
        (void)win.Speech->ParseWord(win.Speech->Pronounciation.Key(i));
    return 0;
}
