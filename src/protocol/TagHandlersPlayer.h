#pragma once
// The handlers of the tags for the avatar's and the ship's statistics, players coming and
// going, and sounds (TagHandlersPlayer.cpp): the main window's `Tag<T>` for each tag's own
// type T, declared here rather than in MainWin.h (see TagHandlersLocation.h).
#include "app/MainWin.h"

struct TagPlayerStats;
struct TagShipStats;
struct TagAddPlayer;
struct TagRemovePlayer;
struct TagSound;

template <> void MainWin::Tag<TagPlayerStats>(const QString &line);
template <> void MainWin::Tag<TagShipStats>(const QString &line);
template <> void MainWin::Tag<TagAddPlayer>(const QString &line);
template <> void MainWin::Tag<TagRemovePlayer>(const QString &line);
template <> void MainWin::Tag<TagSound>(const QString &line);
