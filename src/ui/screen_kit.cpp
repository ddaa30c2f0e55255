#include "ui/screen_kit.h"

#include <QByteArray>

#include "base/files.h"
#include "ui/program.h"

namespace lumenfold {

namespace {

// A click lasts a moment: a few seconds of CD-quality sound at most.
constexpr std::uint64_t kClickSoundFileLimit = std::uint64_t{2} << 20;

}  // namespace

void PlayClick(Program& program) {
  if (!program.clickSound) {
    // A click sound that cannot be read leaves the clicks silent.
    const Result<QByteArray> wave =
        ReadRegularFile(ArtPath(program.settings.installFolder, "click.wav"), kClickSoundFileLimit);
    program.clickSound = wave ? std::vector<char>(wave->begin(), wave->end()) : std::vector<char>{};
  }
  if (!program.clickSound->empty()) program.services.PlayWave(*program.clickSound);
}

void PumpMessagesFor(Program& program, std::uint32_t milliseconds) {
  const std::uint32_t start = program.services.Milliseconds();
  while (!program.quitRequested) {
    // Started at 4294967290 and now at 4, the difference is still 10.
    const std::uint32_t elapsed = program.services.Milliseconds() - start;
    if (elapsed >= milliseconds) break;
    // Asks only for the remainder, since a dispatch may return early.
    program.services.DispatchEventsFor(milliseconds - elapsed);
  }
}

}  // namespace lumenfold
