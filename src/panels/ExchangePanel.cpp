// The "Exch" page: the exchange list and its labels drawn from the exchange record, the
// commodity picture, and the Buy, Sell and Price buttons.
#include "app/MainWin.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "mainwindow/Captions.h"
#include "mainwindow/FormWidgets.h"
#include "panels/PriceReport.h"

namespace {
// Buy and Sell both show this message when no row of the exchange list has been clicked yet.
const QString kNoCommodity = QStringLiteral("You have not selected a commodity");

// Shows the message only when the platform has a prompts sink; with none, the refusal is silent
// and the button simply does nothing.
void Tell(const Platform &platform, const QString &message)
{
    if (platform.prompts)
        platform.prompts->message(message);
}
}

void MainWin::ExchangeListBox_Open()
{
    // Splitting on tab gives four columns, in the same order as the cells ShowExchangeRows writes:
    // 0 Commodity, 1 Tons, 2 Sell, 3 Buy.
    ExchangeListBox->setHeaderLabels(QStringLiteral("Commodity\tTons\tSell\tBuy").split(QLatin1Char('\t')));
}

bool MainWin::ExchangeListBox_CellBackgroundPaint(QPainter &g, int, int)
{
    return ListCellBackgroundPaint(g);
}

bool MainWin::ExchangeListBox_CellTextPaint(QPainter &g, int, int, int, int)
{
    return ListCellTextPaint(g);
}

// A row outside the list yields a null item and the click is ignored. Returning false leaves the
// click to the list's own handling.
bool MainWin::ExchangeListBox_CellClick(int row, int, int, int)
{
    ListRow *item = ExchangeListBox->topLevelItem(row);
    if (!item)
        return false;
    ExchangeListBox->setCurrentItem(item);
    // Buy and Sell read this selection. The Price button's caption takes the same name, and that
    // caption is what PricePushButton_Action sends.
    Exchange->SelectedCommod = item->text(0);
    SetCaption(PricePushButton, Exchange->SelectedCommod);
    return false;
}

void MainWin::BuyPushButton_Action()
{
    if (Exchange->SelectedCommod.isEmpty()) {
        Tell(platform, kNoCommodity);
        return;
    }
    // Fractions count: 74.5 tons of space still buys.
    if (!(LeadingValue(Ship->Cargo) > 74)) {
        Tell(platform, QStringLiteral("There is no more space in your ship's hold"));
        return;
    }
    // The line is sent as the list shows it: clicking "Cereals" sends "buy Cereals".
    SendLine(QStringLiteral("buy ") + Exchange->SelectedCommod);
}

void MainWin::SellPushButton_Action()
{
    if (Exchange->SelectedCommod.isEmpty()) {
        Tell(platform, kNoCommodity);
        return;
    }
    SendLine(QStringLiteral("sell ") + Exchange->SelectedCommod);
}

void MainWin::PricePushButton_Action()
{
    // The caption, not the selection, names the commodity; an empty one names none.
    const QString commodity = DrawnCaption(PricePushButton);
    // A caption of "Update" sends nothing, just as an empty caption does.
    if (commodity == QLatin1String("Update") || commodity.isEmpty())
        return;
    SendLine(QStringLiteral("c price ") + commodity);
}

void MainWin::CommodCanvas_Paint(QPainter &g)
{
    g.drawImage(0, 0, CommodImage);
}

void MainWin::UpdateCommodCanvas(const QString &name)
{
    CommodImage = NamedPicture(name, exchangepic());
    CommodCanvas->update();
}

void MainWin::ShowExchangeCleared()
{
    SetCaption(ExchangeNameBevelButton, QStringLiteral("Exchange Display"));
    ExchangeListBox->clear();
    for (QLabel *label : {CommodityStaticText, SellStaticText, BuyStaticText, StockStaticText, BasePriceStaticText})
        label->clear();
}

// newRow is meant to carry UpdateCommodity's return. A blank row goes in at the top, then rows are
// dropped from the bottom until the list matches Rows. At 99 rows, a new commodity makes 100, and
// because Rows was already trimmed back to 99, the bottom row is deleted. The top row is rewritten
// either way, so a second price line for the same commodity updates that row in place.
void MainWin::ShowExchangeRows(bool newRow)
{
    const QVector<ExchangeRow> &rows = Exchange->Rows;
    if (newRow) {
        ExchangeListBox->insertTopLevelItem(0, new ListRow());
        while (ExchangeListBox->topLevelItemCount() > rows.size())
            delete ExchangeListBox->takeTopLevelItem(ExchangeListBox->topLevelItemCount() - 1);
    }
    // An empty list or empty Rows writes no cells, but the four labels are still set.
    if (ListRow *top = ExchangeListBox->topLevelItem(0); top && !rows.isEmpty()) {
        const ExchangeRow &r = rows.first();
        top->setText(0, r.Commodity);
        top->setText(1, r.Tons);
        top->setText(2, r.Sell);
        top->setText(3, r.Buy);
    }
    SetCaption(CommodityStaticText, Exchange->CommodityText);
    SetCaption(StockStaticText, Exchange->StockText);
    SetCaption(SellStaticText, Exchange->SellText);
    SetCaption(BuyStaticText, Exchange->BuyText);
}
