// Tags for the exchange, examine and spynet reports, tight-beam messages, the server's
// keep-alive and the end of a capture.
#include "protocol/TagHandlersExchange.h"

#include <QTcpSocket>

namespace {
const QChar kLineEnd = u'\n';
}

template <> void MainWin::Tag<TagExchange>(const QString &line)
{
    Exchange->ClearExchange();
    ShowExchangeCleared();
    CommodImage = exchangepic();
    ShowInfoPage(InfoPage::Exchange);
    Exchange->Name = Parser->FindDataFromElement(line, QStringLiteral("name="));
    ShowExchangeName(Exchange->Name);
    Exchange->InExch = true;
}

void MainWin::ShowCommodity(const QString &name, const QString &stock, const QString &price)
{
    ShowExchangeRows(Exchange->UpdateCommodity(name, stock, price));
    UpdateCommodCanvas(name);
    ShowBasePrice(Exchange->GetBasePrice(name) + QStringLiteral(" ig/ton"));
}

template <> void MainWin::Tag<TagExchSell>(const QString &line)
{
    // A remote price report must not overwrite the exchange the avatar stands in.
    if (remoteprice)
        return;
    ShowCommodity(Parser->FindDataFromElement(line, QStringLiteral("name=")),
                  Parser->FindDataFromElement(line, QStringLiteral("stock=")),
                  Parser->FindDataFromElement(line, QStringLiteral("price=")));
}

template <> void MainWin::Tag<TagExchBuy>(const QString &line)
{
    if (remoteprice)
        return;
    ShowCommodity(Parser->FindDataFromElement(line, QStringLiteral("name=")), QString(),
                  Parser->FindDataFromElement(line, QStringLiteral("price=")));
}

template <> void MainWin::Tag<TagExamineStart>(const QString &line)
{
    BeginReport(ReportKind::Examine, line);
}

template <> void MainWin::Tag<TagSpynetStart>(const QString &line)
{
    BeginReport(ReportKind::Spynet, line);
}

template <> void MainWin::Tag<TagExamine>(const QString &line)
{
    ReportLine(ReportKind::Examine, line);
}

template <> void MainWin::Tag<TagSpynet>(const QString &line)
{
    ReportLine(ReportKind::Spynet, line);
}

void MainWin::BeginReport(ReportKind kind, const QString &line)
{
    const QString name = Parser->FindDataFromElement(line, QStringLiteral("name="));
    const QString rank = Parser->FindDataFromElement(line, QStringLiteral("rank="));
    const bool examine = kind == ReportKind::Examine;
    StartReport(kind, rank + QLatin1Char(' ') + name);
    if (examine)
        UpdateExamineCanvas(name);
    else
        UpdateSpynetCanvas(name);
}

void MainWin::ReportLine(ReportKind kind, const QString &line)
{
    // Decoded once, and the report, the story pane and the game log all get that text:
    // a second decoding would turn a sent "&amp;lt;" into "<".
    const QString text = ReplacePunctuationCodes(Parser->GetTextBetweenElements(line));
    AppendReport(kind, text);
    AppendStory(text + kLineEnd, text + kLineEnd);
}

template <> void MainWin::Tag<TagTightBeam>(const QString &line)
{
    const QString name = Parser->FindDataFromElement(line, QStringLiteral("name="));
    const QString text = Parser->GetTextBetweenElements(line);
    // Only a named partner's messages belong to the conversation.
    if (!TBName.isEmpty() && name.compare(TBName, Qt::CaseInsensitive) == 0) {
        ShowInfoPage(InfoPage::TightBeam);
        UpdateTightBeamEditField(name + QStringLiteral("> ") + text + kLineEnd);
    }
    UpdateMainEditField(QStringLiteral("Your comm unit signals a tight beam message from ") + name
                        + QStringLiteral(", \"") + text + QLatin1Char('"') + kLineEnd);
}

template <> void MainWin::Tag<TagNoOp>(const QString &)
{
    // Answered at once, whatever the state: an unanswered probe costs the connection.
    TCPSocket1->write("<c-no-op/>\r\n");
    if (scrollback_send)
        UpdateScrollbackEditField(QStringLiteral("<c-no-op/>\n"));
}

template <> void MainWin::Tag<TagRevNoOp>(const QString &)
{
    EndCaptures();
}
