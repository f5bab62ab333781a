// In tag mode every line from the server passes through here: plain text is routed to
// the panes, each known tag goes to its handler, an unknown tag is only reported.
#include "app/MainWin.h"

#include "protocol/TagLine.h"

#include <iterator>

namespace {

const QChar kLineEnd = u'\n';

using TagHandler = void (MainWin::*)(const QString &line);

// One handler per name of the dispatcher's table, in the same order. "/s-default"
// has none: its line is dropped.
constexpr TagHandler kHandlers[] = {
    nullptr,                        // /s-default
    &MainWin::TagDefault,           // s-default
    &MainWin::TagNewLoc,            // s-new-loc
    &MainWin::TagContents,          // s-contents
    &MainWin::TagRemoveContents,    // s-remove-contents
    &MainWin::TagShipStats,         // s-ship-stats
    &MainWin::TagAddPlayer,         // s-add-player
    &MainWin::TagRemovePlayer,      // s-remove-player
    &MainWin::TagNewMap,            // s-new-map
    &MainWin::TagMapInfo,           // s-map-info
    &MainWin::TagAddFactory,        // s-add-factory
    &MainWin::TagDeleteFactory,     // s-delete-factory
    &MainWin::TagUpdateInfra,       // s-update-infra/
    &MainWin::TagTightBeam,         // s-tb
    &MainWin::TagExamine,           // s-examine
    &MainWin::TagSpynet,            // s-spynet
    &MainWin::TagPlayerStats,       // s-player-stats
    &MainWin::TagSound,             // s-sound
    &MainWin::TagUpdateWorkers,     // s-update-workers
    &MainWin::TagExamineStart,      // s-examine-start
    &MainWin::TagSpynetStart,       // s-spynet-start
    &MainWin::TagExchBuy,           // s-exch-buy
    &MainWin::TagExchSell,          // s-exch-sell
    &MainWin::TagExchange,          // s-exchange
    &MainWin::TagNoOp,              // s-no-op/
    &MainWin::TagRevNoOp,           // s-rev-no-op/
};
static_assert(std::size(kHandlers) == TagLine::kNames.size(), "one handler (or nullptr) per tag name");

} // namespace

void MainWin::ProcessLine(const QString &line)
{
    if (!line.startsWith(QLatin1Char('<'))) {
        RoutePlainLine(line);
        return;
    }
    const int index = TagLine::TagIndex(TagLine::FirstWord(line));
    if (index < 0) {
        if (scrollback_receive)
            UpdateScrollbackEditField(QStringLiteral("ERROR - Unknown xml element in - ") + line
                                      + kLineEnd);
        return;
    }
    if (const TagHandler handler = kHandlers[index])
        (this->*handler)(line);
}

void MainWin::RoutePlainLine(const QString &line)
{
    if (!line.endsWith(QLatin1Char('>'))) {
        if (more2come) {
            // Every line of a running description belongs to it, blank ones included.
            AppendLocationText(line);
            AppendDescription(line);
        } else if (line.isEmpty() || line == QLatin1String(" ")) {
            if (!SuppressBlanks)
                UpdateMainEditField(line + kLineEnd);
        } else {
            UpdateMainEditField(line + kLineEnd);
        }
        return;
    }

    // Whatever follows the first "<" of a plain line is never acted on.
    const QString leading = Parser->GetTextBeforeLastElement(line);
    const QStringView last = TagLine::LastWord(line);
    if (TagLine::SameName(last, QLatin1StringView("/s-loc"))
        || TagLine::SameName(last, QLatin1StringView("/s-new-loc"))) {
        AppendLocationText(leading);
        AppendDescription(leading);
        more2come = false;
    } else if (cargoactive) {
        UpdateMainEditField(leading + kLineEnd);
    } else if (premiumprice) {
        const int kind = FindWithinLine(leading, QStringLiteral("is buying")) ? PriceKind::Buying : PriceKind::Neither;
        UpdatePriceCheckListBox(leading, kind);
        UpdateStoryEditField(leading + kLineEnd);
    } else {
        UpdateMainEditField(leading + kLineEnd);
    }
}

void MainWin::AppendDescription(const QString &text)
{
    if (DescMain)
        UpdateMainEditField(text + kLineEnd);
    else
        UpdateStoryEditField(text + kLineEnd);
}

void MainWin::TagDefault(const QString &line)
{
    const QString text = Parser->GetTextBetweenElements(line);

    if (FindWithinLine(line, QStringLiteral("requested spot market prices")))
        remoteprice = true;
    else if (FindWithinLine(line, QStringLiteral("exchange display shows the prices")))
        remoteprice = false;

    if (cargoactive) {
        if (Cargo->capturejobs && Cargo->GetJob(text))
            UpdateStoryEditField(text + kLineEnd);
        else
            UpdateMainEditField(text + kLineEnd);
    } else if (premiumprice) {
        int kind = PriceKind::Neither;
        if (FindWithinLine(text, QStringLiteral("is selling")))
            kind = PriceKind::Selling;
        if (FindWithinLine(text, QStringLiteral("is buying")))
            kind = PriceKind::Buying;
        if (FindWithinLine(text, QStringLiteral("access to the premium"))) {
            UpdateMainEditField(text + kLineEnd);
        } else {
            UpdatePriceCheckListBox(text, kind);
            UpdateStoryEditField(text + kLineEnd);
        }
    } else {
        UpdateMainEditField(text + kLineEnd);
    }

    // The tannoy's announcement is the second ";" field; it is spoken as sent.
    if (Speech->Status && Speech->Welcome
        && TagLine::SameName(QStringView(text).first(qMin<qsizetype>(10, text.size())),
                             QLatin1StringView("the tannoy"))) {
        const QString announcement = text.section(QLatin1Char(';'), 1, 1);
        Say(QStringLiteral("Attention please. ") + announcement);
    }
}

void MainWin::Say(const QString &text)
{
    if (platform.speaker)
        platform.speaker->say(text);
}
