#pragma once
// The menu bar: seven menus whose items are named actions. Each item's name is its
// objectName (every separator is "UntitledItem"); the window binds names to commands.
#include <QMenuBar>

class QAction;
class QMenu;

class MainMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit MainMenu(QWidget *parent = nullptr);

    // The item (or menu's action) of that name; nullptr for none.
    QAction *Item(const QString &name) const;
    QMenu *Menu(const QString &name) const;
    // Every item enabled or disabled by its automatic-enabling flag alone, as it is each time
    // before the window's own rules refine it.
    void ApplyAutomaticEnabling();
    // A menu of the bar was closed by Escape, with no choice made.
    void MenuEscaped();

Q_SIGNALS:
    // Before a menu of the bar is shown: the window recomputes enabling and check marks.
    void aboutToShowMenu();

private:
    void AddMenu(const char *name, const char *caption);
    void AddItem(const char *menu, const char *name, const char *caption, const char *shortcut,
                 bool automatic, bool checkable);
};
