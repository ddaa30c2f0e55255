# Sourced by the benches that run the real program: a private X server on
# the first free display and a sandbox for the program's home and settings.
# Sets sandbox (the folder) and xvfb (the server's pid), and exports DISPLAY,
# HOME and the XDG folders; the caller removes both when it ends.
start_private_display() {
  sandbox=$(mktemp -d)
  display=95
  while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
  Xvfb :$display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:$display HOME=$sandbox/home XDG_CONFIG_HOME=$sandbox/config \
         XDG_DATA_HOME=$sandbox/data XDG_RUNTIME_DIR=$sandbox/run
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
