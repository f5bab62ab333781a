#pragma once
// Prompts that also record what each colour picker was opened with.
#include "support/FakePlatform.h"

struct ColorPickerPrompts : FakePrompts {
    struct Request {
        QString title;
        QColor initial;
    };
    QList<Request> pickerRequests;
    std::optional<QColor> pickColor(const QString &title, const QColor &initial) override
    {
        pickerRequests.append({title, initial});
        return FakePrompts::pickColor(title, initial);
    }
};
