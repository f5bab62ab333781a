#!/usr/bin/env bash
# `make run HOST=...` and then a plain `make run` builds for localhost again: the host a
# build names must not stay behind in CMake's cache. Configures a scratch build folder
# the way the Makefile does, twice, and reads the cache.
# Usage: host-follows-make.sh <source folder>
set -euo pipefail
src=${1:?source folder}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
host() { sed -n 's/^QUILLONX_SERVER_HOST:STRING=//p' "$scratch/CMakeCache.txt"; }

make -s -C "$src" configure BUILD="$scratch" HOST=game.example.net >/dev/null
[ "$(host)" = game.example.net ] || { echo "HOST=game.example.net gave '$(host)'"; exit 1; }
make -s -C "$src" configure BUILD="$scratch" >/dev/null
[ "$(host)" = localhost ] || { echo "a plain make after HOST=game.example.net gave '$(host)'"; exit 1; }
echo "host follows make: ok"
