// In tag mode every line from the server passes through here: plain text is routed to
// the panes, each known tag goes to its handler, an unknown tag is only reported.
#include "app/MainWin.h"
#include "settings/PaneOptions.h"

#include "protocol/TagHandlersExchange.h"
#include "protocol/TagHandlersLocation.h"
#include "protocol/TagHandlersPlayer.h"
#include "protocol/TagLine.h"

#include <iterator>

// The dispatcher's own: a line of game text in a tag.
struct TagDefault;
template <> void MainWin::Tag<TagDefault>(const QString &line);

namespace {

const QChar kLineEnd = u'\n';

using TagHandler = void (MainWin::*)(const QString &line);

// One handler per name of the dispatcher's table, in the same order. "/s-default"
// has none: its line is dropped.
constexpr TagHandler kHandlers[] = {
    nullptr,                            // /s-default
    &MainWin::Tag<TagDefault>,          // s-default
    &MainWin::Tag<TagNewLoc>,           // s-new-loc
    &MainWin::Tag<TagContents>,         // s-contents
    &MainWin::Tag<TagRemoveContents>,   // s-remove-contents
    &MainWin::Tag<TagShipStats>,        // s-ship-stats
    &MainWin::Tag<TagAddPlayer>,        // s-add-player
    &MainWin::Tag<TagRemovePlayer>,     // s-remove-player
    &MainWin::Tag<TagNewMap>,           // s-new-map
    &MainWin::Tag<TagMapInfo>,          // s-map-info
    &MainWin::Tag<TagAddFactory>,       // s-add-factory
    &MainWin::Tag<TagDeleteFactory>,    // s-delete-factory
    &MainWin::Tag<TagUpdateInfra>,      // s-update-infra/
    &MainWin::Tag<TagTightBeam>,        // s-tb
    &MainWin::Tag<TagExamine>,          // s-examine
    &MainWin::Tag<TagSpynet>,           // s-spynet
    &MainWin::Tag<TagPlayerStats>,      // s-player-stats
    &MainWin::Tag<TagSound>,            // s-sound
    &MainWin::Tag<TagUpdateWorkers>,    // s-update-workers
    &MainWin::Tag<TagExamineStart>,     // s-examine-start
    &MainWin::Tag<TagSpynetStart>,      // s-spynet-start
    &MainWin::Tag<TagExchBuy>,          // s-exch-buy
    &MainWin::Tag<TagExchSell>,         // s-exch-sell
    &MainWin::Tag<TagExchange>,         // s-exchange
    &MainWin::Tag<TagNoOp>,             // s-no-op/
    &MainWin::Tag<TagRevNoOp>,          // s-rev-no-op/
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
            if (!Panes().SuppressBlanks)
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
    if (Panes().DescMain)
        UpdateMainEditField(text + kLineEnd);
    else
        UpdateStoryEditField(text + kLineEnd);
}

template <> void MainWin::Tag<TagDefault>(const QString &line)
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
