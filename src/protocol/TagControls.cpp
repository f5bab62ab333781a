// Where the tag handlers' values meet the main window's controls.
#include "app/MainWin.h"
#include "mainwindow/PaneBatch.h"
#include "settings/PanelOptions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "mainwindow/Captions.h"
#include "mainwindow/FormWidgets.h"

void MainWin::AppendLocationText(const QString &text)
{
    // Only the new line is decoded and added: decoding the whole pane again would change
    // text the player has already read, and would cost more with every line of a long
    // description.
    AppendToPane(LocationEditField, ReplacePunctuationCodes(text) + QLatin1Char('\n'), PaneBatch::kNoLimit,
                 std::nullopt);
}

void MainWin::StartReport(ReportKind kind, const QString &player)
{
    const bool examine = kind == ReportKind::Examine;
    ShowInfoPage(examine ? InfoPage::Examine : InfoPage::Spynet);
    QPlainTextEdit *field = examine ? ExamineEditField : SpynetEditField;
    // Within a walk the report is emptied with its first lines at the walk's end.
    ReplacePaneText(field, QString());
    SetFramedCaption(examine ? ExamineBevelButton : SpynetBevelButton,
                     examine ? QStringLiteral("Examine ") : QStringLiteral("Spynet Report for "), player, QString());
}

void MainWin::AppendReport(ReportKind kind, const QString &text)
{
    QPlainTextEdit *field = kind == ReportKind::Examine ? ExamineEditField : SpynetEditField;
    // Appended in place: rebuilding the whole text for every line would grow with the report.
    AppendToPane(field, QLatin1Char('\n') + text, PaneBatch::kNoLimit, std::nullopt);
}

void MainWin::ShowInfoPage(int page)
{
    // Turning a tab lays out its bar; within a walk only the last page asked for is seen.
    if (busy) {
        pendingInfoPage = page;
        return;
    }
    TabPanel1->setCurrentIndex(page);
}

void MainWin::ShowAvatarName(const QString &text)
{
    SetCaption(NameStaticText, text);
}

void MainWin::ShowAvatarRank(const QString &rank)
{
    SetFramedCaption(RankStaticText, QStringLiteral("-"), rank, QStringLiteral("-"));
}

void MainWin::ShowShipType(const QString &shipClass)
{
    SetFramedCaption(ShipTypeStaticText, QStringLiteral("-"), shipClass, QStringLiteral(" Class-"));
}

void MainWin::ShowStatsPage(int page)
{
    TabPanel2->setCurrentIndex(MainPage::Main);
    TabPanel3->setCurrentIndex(page);
}

void MainWin::ShowPlayersCount()
{
    const QString count = QString::number(PlayerListBox->topLevelItemCount()) + QStringLiteral(" Players");
    if (Panels().statusboxes) {
        StatusBevelButton3->setText(count);
        PlayersBevelButton->setText(QString());
    } else {
        PlayersBevelButton->setText(count);
    }
}

void MainWin::ShowExchangeName(const QString &name)
{
    SetFramedCaption(ExchangeNameBevelButton, QStringLiteral(" "), name, QStringLiteral(" Trading Exchange"));
}

void MainWin::ShowBasePrice(const QString &text)
{
    SetCaption(BasePriceStaticText, text);
}

void MainWin::ClearLocationList()
{
    LocationListBox->clear();
}

void MainWin::RepaintLocMap()
{
    LocMapCanvas->update();
}
