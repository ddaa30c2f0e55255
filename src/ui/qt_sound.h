#pragma once

#include <pulse/simple.h>

#include <cstddef>
#include <vector>

namespace lumenfold {

// Plays PCM waves through the sound server; without a server there is no sound.
class WavePlayer {
 public:
  WavePlayer() = default;
  WavePlayer(const WavePlayer&) = delete;
  WavePlayer& operator=(const WavePlayer&) = delete;
  ~WavePlayer();

  void Play(const std::vector<char>& wave);

 private:
  pa_simple* stream_ = nullptr;
  pa_sample_spec spec_{};
  bool unavailable_ = false;
};

}  // namespace lumenfold
