// The "Prices" page: the premium price check, its captured report and the list's order.
#include "app/MainWin.h"

#include <QComboBox>
#include <QHeaderView>

#include "mainwindow/FormWidgets.h"
#include "panels/PriceReport.h"

void MainWin::PriceCheckListBox_Open()
{
    PriceCheckListBox->setHeaderLabels(QStringLiteral("Planet\tSystem\tTons\tSell\tBuy").split(QLatin1Char('\t')));
    PriceCheckListBox->setSortableByHeading(true);
}

bool MainWin::PriceCheckListBox_CompareRows(int row1, int row2, int column, int &result)
{
    const ListRow *a = PriceCheckListBox->topLevelItem(row1);
    const ListRow *b = PriceCheckListBox->topLevelItem(row2);
    if (!a || !b)
        return false;
    // Numbers by value before names by text: an order that never contradicts itself,
    // which the list's sort needs to stay safe.
    result = CompareCells(a->text(column), b->text(column));
    return true;
}

void MainWin::PremPricesPushButton_Action()
{
    const QString commodity = PremCommodComboBox->currentText();
    if (commodity.isEmpty())
        return;
    premiumprice = true;
    PriceCheckListBox->clear();
    SendLine(QStringLiteral("c premium ") + commodity);
    // The server answers this marker once the report is complete, which ends the capture.
    WriteRaw(QStringLiteral("<c-rev-no-op/>\r\n"));
}

void MainWin::PremGroupPopupMenu_Change()
{
    PremCommodComboBox->clear();
    const QString list = Exchange->GroupList(PremGroupPopupMenu->currentText());
    if (list.isEmpty())
        return;
    const QStringList commodities = list.split(QLatin1Char(','));
    PremCommodComboBox->addItems(commodities);
    PremCommodComboBox->setCurrentText(commodities.first());
}

void MainWin::PremCommodComboBox_Open()
{
    PremCommodComboBox->addItems(
        QStringLiteral("Cereals,Fruit,Furs,Hides,Livestock,Meats,Soya,Spices,Textiles,Woods").split(QLatin1Char(',')));
    // Adding items would otherwise put the first one in the box; its text is the start-up's.
    PremCommodComboBox->setEditText(QString());
}

void MainWin::UpdatePriceCheckListBox(const QString &report, int kind)
{
    const QString display = PremDisplayPopupMenu->currentText();
    const bool admitted = (kind == PriceKind::Selling && (display == QLatin1String("Sell Only") || display == QLatin1String("Both")))
                          || (kind == PriceKind::Buying && (display == QLatin1String("Buy Only") || display == QLatin1String("Both")));
    if (!admitted)
        return;
    const PriceReport r = ParsePriceReport(report);
    auto *row = new ListRow(QStringList{r.Planet, r.System, r.Tons, kind == PriceKind::Selling ? r.Price : QString(),
                                                kind == PriceKind::Buying ? r.Price : QString()});
    PriceCheckListBox->insertTopLevelItem(0, row);
    // Newest on top: a sort made earlier no longer holds.
    PriceCheckListBox->ForgetSortOrder();
}
