// The stats panel: the avatar's and the ship's lists, bars and pictures.
#include "app/MainWin.h"
#include "settings/LookOptions.h"

#include <QPainter>
#include <QProgressBar>

#include "mainwindow/FormWidgets.h"
#include "panels/StatNumber.h"

namespace {

// A two-column row of label and value, appended, so rows keep the order in which they are added.
void AddRow(ListBox *list, const QString &label, const QString &value)
{
    list->addTopLevelItem(new ListRow(QStringList{label, value}));
}

// A bar never shows more than it holds nor less than nothing. With nothing to hold it
// shows empty: Qt would take a maximum of 0 for "busy" and animate the bar.
void SetBar(QProgressBar *bar, const QString &maximum, const QString &value)
{
    // Example: a maximum of "120" with a value of "150" gives a range of 0..120 and a full bar; a
    // maximum of "" gives a range of 0..1 with the value clamped to 0; a value of "-5" shows 0.
    const int max = int(std::clamp<qint64>(StatNumber(maximum), 0, std::numeric_limits<int>::max()));
    bar->setRange(0, max > 0 ? max : 1);
    bar->setValue(int(std::clamp<qint64>(StatNumber(value), 0, max)));
}

}

void MainWin::UpdateAvatarListBox()
{
    // While busy, this only marks the list pending and leaves its rows as they were.
    if (busy) {
        avatarListPending = true;
        return;
    }
    const Avatar_Stats &a = *Avatar;
    const QString slash = QStringLiteral("/");
    // The list is rebuilt from scratch each time, so its rows always follow the record's current
    // fields.
    AvatarStatsListBox->clear();
    AddRow(AvatarStatsListBox, QStringLiteral("Stamina"), a.Stamina + slash + a.MaxStamina);
    AddRow(AvatarStatsListBox, QStringLiteral("Strength"), a.Strength + slash + a.MaxStrength);
    AddRow(AvatarStatsListBox, QStringLiteral("Dexterity"), a.Dexterity + slash + a.MaxDexterity);
    AddRow(AvatarStatsListBox, QStringLiteral("Intellegence"), a.Intelligence + slash + a.MaxIntelligence);
    AddRow(AvatarStatsListBox, QStringLiteral("Cash"), FormatNumber(a.Cash));
    // The loan row appears only for the rank "Commander", matched exactly, and only when a loan
    // amount is held.
    if (!a.Loan.isEmpty() && a.Rank == QLatin1String("Commander"))
        AddRow(AvatarStatsListBox, QStringLiteral("Loan"), FormatNumber(a.Loan));
    const std::pair<const char *, const QString *> credits[] = {
        {"Hauler Credits", &a.HaulerCredits},
        {"Ak Credits", &a.AkCredits},
        {"Merch Credits", &a.MerchantCredits},
        {"Trader Credits", &a.TraderCredits},
    };
    // Credit rows are added only for the amounts the record holds, in the table's order.
    for (const auto &[label, value] : credits)
        if (!value->isEmpty())
            AddRow(AvatarStatsListBox, QLatin1String(label), *value);
    SetBar(StaminaProgressBar, a.MaxStamina, a.Stamina);
}

void MainWin::UpdateShipStats()
{
    // This is the same deferral as for the avatar list, through its own pending flag.
    if (busy) {
        shipListPending = true;
        return;
    }
    const Ship_Stats &s = *Ship;
    const QString slash = QStringLiteral("/");
    ShipStatsListBox->clear();
    AddRow(ShipStatsListBox, QStringLiteral("Fuel"), s.Fuel + slash + s.MaxFuel);
    AddRow(ShipStatsListBox, QStringLiteral("Hull"), s.Hull + slash + s.MaxHull);
    AddRow(ShipStatsListBox, QStringLiteral("Engines"), s.Engines + slash + s.MaxEngines);
    AddRow(ShipStatsListBox, QStringLiteral("Computer"), s.Computer + slash + s.MaxComputer);
    AddRow(ShipStatsListBox, QStringLiteral("Cargo Space"), s.Cargo + slash + s.MaxCargo);
    if (s.navcomp)
        AddRow(ShipStatsListBox, QStringLiteral("Navcomp"), QStringLiteral("Installed"));
    if (s.customs)
        AddRow(ShipStatsListBox, QStringLiteral("Customs"), QStringLiteral("Valid"));
    // The fuel bar is set from the same texts as the list row, clamped by SetBar.
    SetBar(FuelProgressBar, s.MaxFuel, s.Fuel);
}

QString MainWin::FormatNumber(const QString &amount) const
{
    // Amounts are cut, not rounded, and keep their own text below 1000: "999" gives "999ig",
    // "25300" gives "25Kig" and "2500000" gives "2Mig"; an empty or negative amount falls in the
    // first case.
    const qint64 n = StatNumber(amount);
    if (n < 1000)
        return amount + QStringLiteral("ig");
    if (n < 1000000)
        return QString::number(n / 1000) + QStringLiteral("Kig");
    return QString::number(n / 1000000) + QStringLiteral("Mig");
}

void MainWin::UpdatePlayerCanvas(const QString &name)
{
    // The avatar picture is replaced on every call, with interference() as the second argument;
    // PlayerCanvas_Paint draws nothing when the result is null.
    AvatarImage = NamedPicture(name, interference());
    PlayerCanvas->update();
}

void MainWin::UpdateShipCanvas(const QString &shipClass)
{
    // No picture of that class leaves the backdrop there was.
    const QImage picture = NamedPicture(shipClass, QImage());
    if (picture.isNull())
        return;
    ShipCanvas->Backdrop = picture;
    ShipCanvas->update();
}

void MainWin::PlayerCanvas_Paint(QPainter &g)
{
    // The canvas paints only the avatar picture, unscaled, from its top left corner.
    if (!AvatarImage.isNull())
        g.drawImage(0, 0, AvatarImage);
}

bool MainWin::AvatarStatsListBox_CellBackgroundPaint(QPainter &g, int, int)
{
    return ListCellBackgroundPaint(g);
}

bool MainWin::AvatarStatsListBox_CellTextPaint(QPainter &g, int, int, int, int)
{
    return ListCellTextPaint(g);
}

bool MainWin::ShipStatsListBox_CellBackgroundPaint(QPainter &g, int, int)
{
    return ListCellBackgroundPaint(g);
}

bool MainWin::ShipStatsListBox_CellTextPaint(QPainter &g, int, int, int, int)
{
    return ListCellTextPaint(g);
}

// Every cell of both stats lists is filled with Look()'s background, read again at each paint, and
// the pen takes Look()'s font colour.
bool MainWin::ListCellBackgroundPaint(QPainter &g) const
{
    g.fillRect(g.clipBoundingRect(), Look().background);
    return false;
}

bool MainWin::ListCellTextPaint(QPainter &g) const
{
    g.setPen(Look().FontColor);
    return false;
}

// Food and fuel are bought on a planet; in space there is no one to sell them.
bool MainWin::StaminaProgressBar_MouseDown(int, int)
{
    // The test is case-sensitive and looks at the end of the name only, so a planet name such as
    // "Sol Space" sends nothing.
    if (!Infra->PlanetName.endsWith(QLatin1String("Space")))
        SendLine(QStringLiteral("buy food"));
    return false;
}

bool MainWin::FuelProgressBar_MouseDown(int, int)
{
    if (!Infra->PlanetName.endsWith(QLatin1String("Space")))
        SendLine(QStringLiteral("buy fuel"));
    return false;
}
