#pragma once
// The text work of the trading panels: a premium price report line cut into its cells,
// the order the price list sorts by, and numbers read from the server's texts.
#include <QString>

// One report line: "<system>: <planet> is selling|buying <tons> tons at <price>ig/ton".
struct PriceReport {
    QString Planet, System, Tons, Price;
};

// Cuts a report line by its words; a line of another shape gives empty cells, never fails.
PriceReport ParsePriceReport(const QString &line);

// The decimal number a text begins with (a sign and a fraction allowed); 0 when it begins
// with none, and then `isNumber`, when given, is false.
double LeadingValue(const QString &text, bool *isNumber = nullptr);

// A total order of list cells: cells that begin with a number come first, by value; the
// others follow by text, letter case aside; exact text breaks every tie. Negative, 0 or
// positive as a sorts before, with or after b.
int CompareCells(const QString &a, const QString &b);
