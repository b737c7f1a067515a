// Synthesises the game's sounds (envelopes, sweeps, noise bursts, a calm music loop) and
// writes them as 16-bit mono PCM wave files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// The rate the game's mixer runs at (platform::SdlAudio::kMixerRate): played as made, a sound
// is not resampled when the game loads it.
inline constexpr int kSampleRate = 22050;

// The voice of the catalogue's sound kind ("music", "collision", ...); empty for an unknown kind.
std::vector<std::int16_t> synthesize(const std::string& kind);

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::size_t frames = 0;
};

// Reads the "fmt " and "data" chunks of a RIFF WAVE file; nothing when malformed.
std::optional<WavInfo> parseWav(const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen
