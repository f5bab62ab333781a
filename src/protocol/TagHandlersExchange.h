#pragma once
// The handlers of the tags for the exchange, examine and spynet reports, tight-beam
// messages, the server's keep-alive and the end of a capture (TagHandlersExchange.cpp): the
// main window's `Tag<T>` for each tag's own type T, declared here rather than in MainWin.h
// (see TagHandlersLocation.h).
#include "app/MainWin.h"

struct TagExchange;
struct TagExchSell;
struct TagExchBuy;
struct TagExamineStart;
struct TagSpynetStart;
struct TagExamine;
struct TagSpynet;
struct TagTightBeam;
struct TagNoOp;
struct TagRevNoOp;

template <> void MainWin::Tag<TagExchange>(const QString &line);
template <> void MainWin::Tag<TagExchSell>(const QString &line);
template <> void MainWin::Tag<TagExchBuy>(const QString &line);
template <> void MainWin::Tag<TagExamineStart>(const QString &line);
template <> void MainWin::Tag<TagSpynetStart>(const QString &line);
template <> void MainWin::Tag<TagExamine>(const QString &line);
template <> void MainWin::Tag<TagSpynet>(const QString &line);
template <> void MainWin::Tag<TagTightBeam>(const QString &line);
template <> void MainWin::Tag<TagNoOp>(const QString &line);
template <> void MainWin::Tag<TagRevNoOp>(const QString &line);
