# Sourced by scripts/soak and scripts/flood: the loopback build of the real program in a
# throw-away copy of its folder, under an X server of its own, logged on as a player does it
# (Connect > Log On, then the logon window's Connect button) to the loopback game server.
# Everything started here is stopped by lb_cleanup, by its own process id.

LB_BUILD=${LB_BUILD:-build}
LB_SERVER="$LB_BUILD/loopserver/quillonx-loopserver"
LB_CLIENT_BIN="$LB_BUILD/e2e/quillonx-e2e"
LB_PIDS=()
LB_DIRS=()

lb_die() { echo "$*" >&2; exit 2; }

lb_cleanup() {
  local i
  for ((i = ${#LB_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${LB_PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#LB_PIDS[@]} - 1; i >= 0; i--)); do
    wait "${LB_PIDS[i]}" 2>/dev/null || true
  done
  LB_PIDS=()
  [ ${#LB_DIRS[@]} -eq 0 ] || rm -rf "${LB_DIRS[@]}"
  LB_DIRS=()
}

lb_check_tools() {
  local t
  for t in Xvfb xdotool "$@"; do
    command -v "$t" >/dev/null || lb_die "$t is not installed (scripts/install-deps installs it)"
  done
  [ -x "$LB_SERVER" ] && [ -x "$LB_CLIENT_BIN" ] || lb_die "build the targets quillonx-e2e and quillonx-loopserver in $LB_BUILD first"
}

# A copy of the program's folder with a saved account for the loopback server.
lb_setup_folder() {
  LB_ROOT=$(mktemp -d /tmp/quillonx-loopback.XXXXXX)
  LB_DIRS+=("$LB_ROOT")
  cp "$LB_CLIENT_BIN" "$LB_ROOT/quillonx"
  cp "$LB_BUILD"/bin/libquillonx_*.so "$LB_ROOT/"
  cp -r "$LB_BUILD/bin/resources" "$LB_ROOT/resources"
  mkdir -p "$LB_ROOT/QuillonX"/{maps,logs,pictures,sounds}
  cp "$LB_BUILD/bin/QuillonX/sounds/"* "$LB_ROOT/QuillonX/sounds/"
  printf '%s\r\n' '<?xml version="1.0" ?>' '' '<init-file>' '' \
    "   <size width='1000' height='762'/>" \
    "   <stats-panel visible='true'/>" \
    '   <avatar name="Vexer">' \
    '      <server host="127.0.0.1" port="30003"/>' \
    '      <account id="pilot" password="loopback" current="true"/>' \
    '   </avatar>' '' '</init-file>' > "$LB_ROOT/QuillonX/init.xml"
  chmod 600 "$LB_ROOT/QuillonX/init.xml"
}

# Whether display $1 is the X server $2: its socket is there and its lock file names it.
lb_x_is_ours() {
  kill -0 "$2" 2>/dev/null && [ -e "/tmp/.X11-unix/X$1" ] \
    && [ "$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null)" = "$2" ]
}

# An X server on the first display number nobody else has taken.
lb_start_x() {
  local n
  for ((n = 70; n < 200; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    local pid=$!
    local tries
    # Ours only when the lock file names our Xvfb: another one started on the same number at
    # the same moment makes the socket appear while ours is still on its way to giving up.
    for ((tries = 0; tries < 100; tries++)); do
      lb_x_is_ours "$n" "$pid" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if lb_x_is_ours "$n" "$pid"; then
      LB_PIDS+=("$pid")
      export DISPLAY=":$n"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
  done
  lb_die "no free X display"
}

lb_start_client() {
  (cd "$LB_ROOT" && QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY= exec ./quillonx) >"$LB_ROOT/client.log" 2>&1 &
  LB_CLIENT_PID=$!
  LB_PIDS+=("$LB_CLIENT_PID")
}

lb_window() { timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
lb_visible() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort; }

# Connect > Log On with the saved account, then waits for the logged-on title.
lb_logon() {
  LB_MAIN=$(lb_window '^QuillonX - Version 1\.10$')
  [ -n "$LB_MAIN" ] || lb_die "the main window never showed"
  xdotool windowfocus --sync "$LB_MAIN"; sleep 0.5
  # The Connect menu's window has no name to search by: wait until a window shows that was
  # not there before the keys.
  local before tries
  before=$(lb_visible)
  xdotool key alt+c
  for ((tries = 0; tries < 100; tries++)); do
    comm -13 <(echo "$before") <(lb_visible) | grep -q . && break
    sleep 0.1
  done
  [ "$tries" -lt 100 ] || lb_die "the Connect menu never opened"
  xdotool key Return
  local logon
  logon=$(lb_window 'Logon to Starmere II')
  [ -n "$logon" ] || lb_die "the logon window never showed"
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$logon")"
  xdotool mousemove --sync $((X + 253)) $((Y + 291)) click 1
  for ((tries = 0; tries < 600; tries++)); do
    [ "$(xdotool getwindowname "$LB_MAIN" 2>/dev/null)" = "QuillonX - Version 1.10 - Vexer logged into 127.0.0.1" ] && break
    sleep 0.1
  done
  [ "$tries" -lt 600 ] || lb_die "the client never logged on"
  xdotool windowfocus --sync "$LB_MAIN"
}

# Starts the loopback server with the given arguments, its output to $1, and waits until it listens.
lb_start_server() {
  local log=$1
  shift
  "$LB_SERVER" "$@" >"$log" 2>&1 &
  LB_SERVER_PID=$!
  LB_PIDS+=("$LB_SERVER_PID")
  local tries
  for ((tries = 0; tries < 7200; tries++)); do
    grep -q '^listening' "$log" && return 0
    kill -0 "$LB_SERVER_PID" 2>/dev/null || { cat "$log" >&2; lb_die "the loopback server ended"; }
    sleep 0.1
  done
  lb_die "the loopback server never listened"
}
