// Fonts and colours of the main window: the stored choice copied onto the panes and lists.
#include "app/MainWin.h"
#include "mainwindow/FontWin.h"
#include "mainwindow/Fonts.h"
#include "mainwindow/FormWidgets.h"
#include "keyboard/WindowShowing.h"
#include "settings/LookOptions.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
void SetPaletteColor(QWidget *control, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(role, color);
    control->setPalette(palette);
}
}

QList<QWidget *> MainWin::TextPanes() const
{
    return {MainEditField, InputEditField, StoryEditField, ScrollbackEditField, SubEditField,
            LocationEditField, ExamineEditField, SpynetEditField, TightBeamEditField};
}

void MainWin::SetEditFieldFonts()
{
    for (QWidget *pane : TextPanes()) {
        SetPaletteColor(pane, QPalette::Text, Look().FontColor);
        pane->setFont(WithFamilyAndSize(pane->font(), Look().FontName, Look().FontSize));
    }
    for (QWidget *pane : TextPanes())
        pane->setFont(WithStyle(pane->font(), Look().FontStyle));

    // Each pane's own update method sees the change, as with any text it is given.
    UpdateMainEditField(QString());
    UpdateInputEditField(QString());
    UpdateStoryEditField(QString());
    UpdateScrollbackEditField(QString());
    UpdateSubEditField(QString());
    // Every pane lays its text out anew in the new font itself, keeping every character and
    // colour; a pane that showed its end still shows it (PaneBatch::KeepShowingEnd).
    update();
}

void MainWin::SetListBoxFonts()
{
    for (ListBox *list : {PlayerListBox, FriendsListBox, ExchangeListBox, LocationListBox})
        list->setFont(WithFamilyAndSize(list->font(), Look().FontName, Look().FontSize));
    // The stats lists keep the system font in the form's size and style.
    for (ListBox *list : {AvatarStatsListBox, ShipStatsListBox, InfraListBox}) {
        QFont font = list->font();
        font.setFamily(SystemFont().family());
        list->setFont(font);
    }
    for (ListBox *list : {PlayerListBox, FriendsListBox, LocationListBox, ExchangeListBox})
        list->setFont(WithStyle(list->font(), Look().FontStyle));
    // The lists whose cells the window paints show the panes' colours, also where Qt has
    // no cell to paint (below the last row) and where a cell is left to Qt's own painting.
    for (ListBox *list : {LocationListBox, ExchangeListBox, PlayerListBox, FriendsListBox, InfraListBox,
                          AvatarStatsListBox, ShipStatsListBox}) {
        SetPaletteColor(list, QPalette::Base, Look().background);
        SetPaletteColor(list, QPalette::Text, Look().FontColor);
    }
    // The cells are painted with the text and background colours as they are now.
    update();
    for (ListBox *list : findChildren<ListBox *>())
        list->viewport()->update();
}

void MainWin::SetBackColors()
{
    for (QWidget *pane : TextPanes())
        SetPaletteColor(pane, QPalette::Base, Look().background);
    SetListBoxFonts();
}

bool MainWin::doDontMsgDlg(const QString &message, const QString &verb)
{
    return platform.prompts && platform.prompts->doDont(message, verb);
}

void MainWin::ShowMessage(const QString &text)
{
    if (!platform.prompts)
        return;
    if (busy)
        platform.prompts->notice(text);
    else
        platform.prompts->message(text);
}

bool MainWin::_OptionsBackgroundColour_Action()
{
    // The picker starts from white whatever the background is now.
    if (platform.prompts) {
        if (const auto picked = platform.prompts->pickColor(QStringLiteral("Select Background Color"), Qt::white))
            Look().background = *picked;
    }
    SetBackColors();
    return false;
}

bool MainWin::_OptionsFonts_Action()
{
    // A window already open keeps what the player has typed into it.
    if (!fontWin)
        fontWin = new FontWin(this);
    ShowForTyping(fontWin);
    return false;
}
