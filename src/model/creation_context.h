#pragma once

#include "base/system_services.h"
#include "formats/pack_archive.h"
#include "model/composition.h"
#include "model/frame_library.h"
#include "model/settings.h"

namespace lumenfold {

// The records that a creation's operations reach together: the stored and
// the in-memory settings, the creation itself, the frame library with the
// pack reader it reads through, and the desktop's services. The program
// owns them all; an operation that needs fewer takes those alone.
struct CreationContext {
  SystemServices& services;
  const SettingsStore& settingsStore;
  Settings& settings;
  Composition& composition;
  FrameLibrary& frames;
  PackReader& packs;
};

}  // namespace lumenfold
