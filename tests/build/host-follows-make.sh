#!/usr/bin/env bash
# `make run HOST=...` and then a plain `make run` builds for localhost again: the host a
# build names must not stay behind in CMake's cache. And `make build` configures only when
# it has to: a folder without a cache, another HOST, a host set by hand with cmake, or a
# folder an older make configured with Unix Makefiles; never twice for the same settings.
# Configures a scratch build folder through the Makefile, step by step, and reads the cache.
# Usage: host-follows-make.sh <source folder>
set -euo pipefail
src=${1:?source folder}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build
host() { sed -n 's/^QUILLONX_SERVER_HOST:STRING=//p' "$build/CMakeCache.txt"; }
generator() { sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt"; }
fail() { echo "step $step: $*"; exit 1; }

# Each step: what it does first ("-" for nothing), the HOST given to make ("-" for none), the
# host the cache must then hold and whether make must have configured.
steps=(
  "-          game.example.net game.example.net configures"
  "-          game.example.net game.example.net stays"
  "-          -                localhost        configures"
  "-          -                localhost        stays"
  "hand-host  -                localhost        configures"
  "-          -                localhost        stays"
  "old-maker  -                localhost        configures"
  "-          -                localhost        stays"
)
step=0
for row in "${steps[@]}"; do
  step=$((step + 1))
  read -r before given want_host want_configure <<<"$row"
  case $before in
    hand-host) cmake "$build" -DQUILLONX_SERVER_HOST=by.hand.example.net >/dev/null ;;
    old-maker)
      # The folder as an older make left it, its record of the settings kept.
      mv "$build/configured-with" "$scratch/"
      rm -rf "$build"
      cmake -S "$src" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
      mv "$scratch/configured-with" "$build/" ;;
  esac
  args=(-s -C "$src" configure BUILD="$build")
  [ "$given" = - ] || args+=(HOST="$given")
  out=$(make "${args[@]}" 2>&1) || fail "make configure failed: $out"
  if grep -q 'Build files have been written' <<<"$out"; then configured=configures; else configured=stays; fi
  [ "$configured" = "$want_configure" ] || fail "HOST=$given: make $configured, expected it $want_configure"
  [ "$(host)" = "$want_host" ] || fail "HOST=$given gave '$(host)', expected '$want_host'"
  [ "$(generator)" = Ninja ] || fail "the folder is configured for '$(generator)'"
done

# With the packages on record, the check asks dpkg nothing.
mkdir "$scratch/shims"
for tool in dpkg-query apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$scratch/asked" >"$scratch/shims/$tool"
  chmod +x "$scratch/shims/$tool"
done
PATH=$scratch/shims:$PATH make -s -C "$src" configure BUILD="$build" >/dev/null 2>&1 || :
step=checked
[ ! -e "$scratch/asked" ] || fail "dpkg was asked again: $(head -3 "$scratch/asked")"
echo "host follows make, configured only when needed: ok"
