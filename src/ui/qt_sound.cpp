// The click sound of the Qt services.

#include "ui/qt_sound.h"

#include <pulse/error.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/byte_order.h"
#include "ui/qt_system_services.h"

namespace lumenfold {

namespace {

bool ParseWave(const std::vector<char>& wave, pa_sample_spec& spec, const char*& data,
               std::size_t& size) {
  if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 ||
      std::memcmp(wave.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= wave.size()) {
    const char* chunk = wave.data() + at;
    const std::size_t length = ReadLe32(chunk + 4);
    const std::size_t available = wave.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16 && length <= available) {
      const std::uint16_t format = ReadLe16(chunk + 8);
      const std::uint16_t channels = ReadLe16(chunk + 10);
      const std::uint32_t rate = ReadLe32(chunk + 12);
      const std::uint16_t bits = ReadLe16(chunk + 22);
      if (format != 1 || channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
        return false;
      }
      if (bits == 8) {
        spec.format = PA_SAMPLE_U8;
      } else if (bits == 16) {
        spec.format = PA_SAMPLE_S16LE;
      } else {
        return false;
      }
      spec.channels = std::uint8_t(channels);
      spec.rate = rate;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
      data = chunk + 8;
      size = std::min(length, available);
      return size > 0;
    }
    at += 8 + length + (length & 1);
  }
  return false;
}

}  // namespace

WavePlayer::~WavePlayer() {
  if (stream_ != nullptr) pa_simple_free(stream_);
}

void WavePlayer::Play(const std::vector<char>& wave) {
  if (unavailable_) return;
  pa_sample_spec spec{};
  const char* data = nullptr;
  std::size_t size = 0;
  if (!ParseWave(wave, spec, data, size)) return;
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
