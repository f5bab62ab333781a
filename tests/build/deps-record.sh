#!/usr/bin/env bash
# scripts/install-deps asks dpkg nothing once its record holds every package it would check,
# checks again when the list has a package the record lacks, and records nothing that an
# install failed to bring. dpkg-query, apt-get and sudo are stand-ins that log what they are
# asked; MISSING names the packages the stand-in dpkg calls not installed.
# Usage: deps-record.sh <source folder>
set -euo pipefail
src=${1:?source folder}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=$scratch/asked
record=$scratch/build/installed-packages
mkdir "$scratch/shims"
cat >"$scratch/shims/dpkg-query" <<SHIM
#!/bin/sh
echo "dpkg-query \$*" >>"$log"
for p in \$MISSING; do [ "\$p" = "\$3" ] && exit 1; done
printf 'install ok installed'
SHIM
cat >"$scratch/shims/apt-get" <<SHIM
#!/bin/sh
echo "apt-get \$*" >>"$log"
[ "\$1" = install ] && exit \${APT_STATUS:-0}
exit 0
SHIM
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/shims/sudo"
chmod +x "$scratch/shims/"*

# Each case: what is done to the record first, install-deps' set ("-" for the base one), the
# packages dpkg calls missing ("-" for none), the exit status of apt-get install, and then: whether dpkg is
# asked, what apt-get installs ("-" for nothing), whether install-deps succeeds, and a package
# the record must then hold ("-" for no record at all).
cases=(
  "none        -    -           0 asked     -           ok   cmake"
  "keep        -    -           0 not-asked -           ok   cmake"
  "drop:ninja-build - -         0 asked     -           ok   ninja-build"
  "keep        fuzz -           0 asked     -           ok   clang"
  "keep        fuzz -           0 not-asked -           ok   clang"
  "none        -    xvfb        1 asked     xvfb        fails -"
  "none        -    xvfb,xclip  0 asked     xvfb,xclip  ok   xvfb"
)
n=0
for row in "${cases[@]}"; do
  n=$((n + 1))
  read -r before set missing apt_status want_asked want_installed want_result want_held <<<"$row"
  case $before in
    none) rm -f "$record" ;;
    drop:*) sed -i "/^${before#drop:}\$/d" "$record" ;;
  esac
  : >"$log"
  args=(--record "$record")
  [ "$set" = - ] || args+=("$set")
  if PATH=$scratch/shims:$PATH MISSING=${missing//,/ } APT_STATUS=$apt_status \
       "$src/scripts/install-deps" "${args[@]}" >/dev/null 2>&1; then result=ok; else result=fails; fi
  asked=not-asked
  grep -q "^dpkg-query" "$log" && asked=asked
  installed=$(sed -n 's/^apt-get install -y --no-install-recommends //p' "$log" | tr ' ' ,)
  fail() { echo "case $n ($row): $*"; exit 1; }
  [ "$asked" = "$want_asked" ] || fail "dpkg was $asked"
  [ "${installed:--}" = "$want_installed" ] || fail "apt-get installed '${installed}'"
  if [ "$want_installed" != - ]; then
    grep -qx 'apt-get update' "$log" || fail "apt-get install without apt-get update first"
  fi
  [ "$result" = "$want_result" ] || fail "install-deps $result"
  if [ "$want_held" = - ]; then
    [ ! -e "$record" ] || fail "a record was written: $(tr '\n' ' ' <"$record")"
  else
    grep -qx "$want_held" "$record" || fail "the record lacks $want_held"
  fi
done
echo "install-deps keeps its record: ok"
