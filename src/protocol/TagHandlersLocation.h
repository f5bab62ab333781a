#pragma once
// The handlers of the tags for where the avatar is and what the current planet holds
// (TagHandlersLocation.cpp): the main window's `Tag<T>` for each tag's own type T, declared
// here rather than in MainWin.h, so that a new tag recompiles the dispatcher and its
// handlers' file alone.
#include "app/MainWin.h"

struct TagNewLoc;
struct TagContents;
struct TagRemoveContents;
struct TagNewMap;
struct TagMapInfo;
struct TagAddFactory;
struct TagDeleteFactory;
struct TagUpdateWorkers;
struct TagUpdateInfra;

template <> void MainWin::Tag<TagNewLoc>(const QString &line);
template <> void MainWin::Tag<TagContents>(const QString &line);
template <> void MainWin::Tag<TagRemoveContents>(const QString &line);
template <> void MainWin::Tag<TagNewMap>(const QString &line);
template <> void MainWin::Tag<TagMapInfo>(const QString &line);
template <> void MainWin::Tag<TagAddFactory>(const QString &line);
template <> void MainWin::Tag<TagDeleteFactory>(const QString &line);
template <> void MainWin::Tag<TagUpdateWorkers>(const QString &line);
template <> void MainWin::Tag<TagUpdateInfra>(const QString &line);
