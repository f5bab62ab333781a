#pragma once
// What the font tests share: prompts that record each colour picker, and the player's ways
// of reaching the font window and typing a choice into it.
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/MainWin.h"
#include "mainwindow/FontWin.h"
#include "mainwindow/Menus.h"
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

// Chooses a menu item the way the menu does: from the running event loop.
inline void Choose(MainWin &w, const char *item)
{
    QAction *action = w.MainMenuBar->Item(QLatin1String(item));
    QVERIFY(action);
    bool chosen = false;
    QTimer::singleShot(0, action, [&] {
        action->trigger();
        chosen = true;
    });
    QTRY_VERIFY(chosen);
}

// Options > Fonts; the window it shows, once it is on screen (null when none came).
inline FontWin *OpenFontWindow(MainWin &w)
{
    Choose(w, "OptionsFonts");
    if (w.fontWin)
        (void)QTest::qWaitForWindowExposed(w.fontWin);
    return w.fontWin;
}

inline void Retype(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

inline void TypeChoice(FontWin *win, const QString &name, const QString &style, const QString &size,
                       const QString &comms)
{
    Retype(win->NameEditField, name);
    Retype(win->StyleEditField, style);
    Retype(win->SizeEditField, size);
    Retype(win->CommTextColorEditField, comms);
}
