// The click sound of the Qt services.

#include "ui/qt_sound.h"

#include <pulse/error.h>

#include <cstdint>
#include <cstring>

#include "formats/riff_file.h"
#include "ui/qt_system_services.h"

namespace lumenfold {

WavePlayer::~WavePlayer() {
  if (stream_ != nullptr) pa_simple_free(stream_);
}

void WavePlayer::Play(const std::vector<char>& wave) {
  if (unavailable_) return;
  const Result<WaveSound> sound =
      ReadWaveSound(ByteSource::OverBytes(QByteArrayView(wave.data(), qsizetype(wave.size()))));
  // A click the sound server cannot play is left unheard, as without a server.
  if (!sound) return;
  pa_sample_spec spec{};
  spec.format = sound->bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
  spec.channels = std::uint8_t(sound->channels);
  spec.rate = std::uint32_t(sound->sampleRate);
  const char* data = wave.data() + sound->samples.offset;
  const std::size_t size = std::size_t(sound->samples.size);
  if (stream_ == nullptr || std::memcmp(&spec, &spec_, sizeof spec) != 0) {
    if (stream_ != nullptr) pa_simple_free(stream_);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Lumenfold", PA_STREAM_PLAYBACK, nullptr, "click", &spec,
                            nullptr, nullptr, &error);
    spec_ = spec;
    if (stream_ == nullptr) {
      unavailable_ = true;
      return;
    }
  }
  int error = 0;
  if (pa_simple_write(stream_, data, size, &error) < 0 || pa_simple_drain(stream_, &error) < 0) {
    pa_simple_free(stream_);
    stream_ = nullptr;
  }
}

void QtSystemServices::PlayWave(const std::vector<char>& wave) {
  wavePlayer_->Play(wave);
}

}  // namespace lumenfold
