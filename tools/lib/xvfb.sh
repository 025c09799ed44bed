# Sourced by the scripts that need an X display of their own (the OpenGL comparison test,
# the figures). start_xvfb picks a free display, starts Xvfb on it with a fresh cookie and
# exports DISPLAY and XAUTHORITY; stop_xvfb ends it and removes the cookie file.
xvfb_pid=""
xvfb_auth=""
start_xvfb() { # [screen geometry, e.g. 1280x1024x24]
  local geometry="${1:-1280x1024x24}" n cookie
  for n in $(seq 90 199); do
    [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] || break
  done
  xvfb_auth="$(mktemp /tmp/gem_rush_xauth.XXXXXX)"
  cookie="$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
  xauth -q -f "$xvfb_auth" add ":$n" . "$cookie"
  Xvfb ":$n" -screen 0 "$geometry" -nolisten tcp -auth "$xvfb_auth" > /dev/null 2>&1 &
  xvfb_pid=$!
  local i
  for i in $(seq 1 100); do
    [[ -e "/tmp/.X11-unix/X$n" ]] && break
    kill -0 "$xvfb_pid" 2> /dev/null || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.05
  done
  export DISPLAY=":$n" XAUTHORITY="$xvfb_auth"
}
stop_xvfb() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2> /dev/null || true
    wait "$xvfb_pid" 2> /dev/null || true
  fi
  [[ -n "$xvfb_auth" ]] && rm -f "$xvfb_auth"
  xvfb_pid=""
  xvfb_auth=""
}
