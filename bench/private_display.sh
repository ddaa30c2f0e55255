# Sourced by the benches that run the real program: a private X server on
# a free display and a sandbox for the program's home and settings. Sets
# sandbox (the folder) and xvfb (the server's pid), and exports DISPLAY,
# HOME and the XDG folders; the caller removes both when it ends. The
# server picks the display itself (-displayfd), so benches started at the
# same time never share one.
start_private_display() {
  sandbox=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$sandbox/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$sandbox/display" ] && break; sleep 0.1; done
  display=$(cat "$sandbox/display")
  export DISPLAY=:$display HOME=$sandbox/home XDG_CONFIG_HOME=$sandbox/config \
         XDG_DATA_HOME=$sandbox/data XDG_RUNTIME_DIR=$sandbox/run
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# Starts the staged program of BUILD on a camera-like 24 MP photo (6000x4000
# at quality 92, made by photo_sample) pinned to CPUS, from a private copy
# of the install folder in the sandbox (which the program may write: the
# indexes, shown frames and projects it makes stay there). Sets app (the
# program's pid; its output goes to $sandbox/app.log) and has the program,
# the X server and the sandbox go when the shell ends.
start_program_on_photo() {
  app=
  trap 'stop_private_run' EXIT
  cp -a "$1/stage" "$sandbox/app"
  "$1/bench/photo_sample" "$sandbox/home/photo.jpg" 6000 4000
  taskset -c "$2" "$sandbox/app/lumenfold" "$sandbox/home/photo.jpg" \
    >"$sandbox/app.log" 2>&1 &
  app=$!
}
stop_private_run() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill $xvfb 2>/dev/null
  rm -rf "$sandbox"
}
