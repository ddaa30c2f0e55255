#pragma once

#include <chrono>
#include <functional>

#include "model/frame_library.h"
#include "model/photo_loading.h"

namespace lumenfold {

// Runs work on a worker thread while this thread goes on dispatching
// events, so that the windows repaint and the busy cursor turns; clicks,
// keys and wheel turns meanwhile are dropped, not kept for later. tick runs
// here every interval until the work is done. When the program is asked to
// end meanwhile, stop is called (from here) and the work is awaited all the
// same: nothing outlives the call.
void RunWithWindowsAlive(const std::function<void()>& work, const std::function<void()>& tick,
                         const std::function<void()>& stop,
                         std::chrono::milliseconds interval = std::chrono::milliseconds(40));

// A group's first index build run that way; tick, when given, runs at
// every interval to show the progress.
void RunIndexBuildWithWindowsAlive(TagIndexBuild& build, const std::function<void()>& tick = {});

// A photo's decoding run that way under the busy cursor (the install's
// animated one when it reads). The decoding cannot be cut short: a quit
// meanwhile waits for it, which the decoders' own limits keep short.
PhotoDecodeRunner PhotoDecodeWithWindowsAlive(SystemServices& services,
                                              const std::string& installFolder);

}  // namespace lumenfold
