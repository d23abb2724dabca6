# Sourced by the measuring scripts: `startXvfb WxH DIR` starts Xvfb with a WxH screen on a
# display nobody uses (Xvfb picks it and writes it to DIR/display), sets xvfbPid to the
# server's process and xvfbDisplay to ":N". The caller stops the server.
startXvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$2/display" >"$2/xvfb.log" 2>&1 &
  xvfbPid=$!
  for _ in $(seq 50); do [ -s "$2/display" ] && break; sleep 0.1; done
  xvfbDisplay=":$(cat "$2/display")"
}
