/*
 * Synthesizes the game's sounds and writes and reads mono 16-bit WAV data. Sounds are built
 * additively in double buffers at kSampleRate: silence sets the length, and tone and noise add
 * enveloped signals into it. music builds a seamless loop; effect picks a recipe by kind. Each Rng
 * is seeded from a fixed name, so the output is identical on every run. synthesize fades effects,
 * soft-limits with tanh and converts to 16 bits. encodeWav writes a plain PCM file, and parseWav
 * reads back the format and length.
 */
#include "tools/assetgen/WaveSynth.h"

#include "tools/assetgen/Rng.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRate = kSampleRate;

using Buffer = std::vector<double>;

// The fractional sample is dropped, and every sample starts at zero.
Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Zero outside [0, length]. Inside, a linear rise over attack, then exponential decay with time
// constant decay counted from the end of the attack. A 10 ms linear release reaches zero exactly
// at length. At t = attack + decay the level is exp(-1), about 0.37. An attack of 0 skips the rise
// without dividing by zero.
double adsr(double t, double attack, double decay, double length) {
  if (t < 0 || t > length) return 0;
  const double a = t < attack ? t / attack : 1.0;
  return a * std::exp(-(t - std::min(t, attack)) / decay) * std::min(1.0, (length - t) / 0.01);
}

// Adds a tone whose frequency follows freq(t), shaped by an envelope, starting at start seconds.
void tone(Buffer& b, double start, double length, const std::function<double(double)>& freq, double attack,
          double decay, double gain, double harmonics = 0.0) {
  // Accumulating the phase keeps the waveform continuous when freq(t) changes, which a sweep
  // needs.
  double phase = 0;
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  // Stops at the buffer's end or after length seconds, so tones running past the buffer are cut
  // off.
  for (std::size_t i = 0; first + i < b.size() && i < static_cast<std::size_t>(length * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * freq(t) / kRate;
    // The second and third harmonics enter at half and a quarter of the harmonics weight, so peaks
    // can exceed 1 before the limiter.
    const double s = std::sin(phase) + harmonics * 0.5 * std::sin(2 * phase) + harmonics * 0.25 * std::sin(3 * phase);
    b[first + i] += gain * adsr(t, attack, decay, length) * s;
  }
}

// Adds low-passed noise; cutoff(t) in Hz.
void noise(Buffer& b, Rng& rng, double start, double length, const std::function<double(double)>& cutoff,
           double attack, double decay, double gain) {
  double lp = 0;
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  for (std::size_t i = 0; first + i < b.size() && i < static_cast<std::size_t>(length * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // One-pole low-pass coefficient: a higher cutoff brings k closer to 1, letting more of each
    // new random sample through.
    const double k = 1 - std::exp(-2 * kPi * cutoff(t) / kRate);
    // Every sample draws from the shared Rng, so adding or removing any earlier draw changes all
    // later noise.
    lp += k * (rng.range(-1, 1) - lp);
    b[first + i] += gain * adsr(t, attack, decay, length) * lp;
  }
}

// Equal temperament with note 69 at 440 Hz; for example, note 60 gives about 261.6 Hz.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

std::function<double(double)> constant(double f) { return [f](double) { return f; }; }
std::function<double(double)> sweep(double from, double to, double length) {
  // Exponential glide from "from" to "to" over length seconds, then held at "to"; "from" must not
  // be zero.
  return [=](double t) { return from * std::pow(to / from, std::min(1.0, t / length)); };
}

Buffer music() {
  // Twelve bars at 96 beats a minute, four bars of chords repeated three times; every note
  // ends inside the loop so it repeats without a seam.
  const double beat = 60.0 / 96;
  const int bars = 12;
  // 12 bars of 4 beats at 0.625 s each makes a loop of 30 seconds.
  const std::size_t loopLength = static_cast<std::size_t>(bars * 4 * beat * kRate);
  // Two seconds of room for notes ringing past the end; they are folded onto the start below.
  Buffer b = silence(bars * 4 * beat + 2.0);
  Rng rng("game loop");
  // Chords and the tune's scale are MIDI note numbers; the chord pads sound one octave lower (n -
  // 12).
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int scale[] = {60, 62, 64, 67, 69, 72, 74, 76};
  for (int bar = 0; bar < bars; ++bar) {
    const auto& chord = chords[bar % 4];
    const double t0 = bar * 4 * beat;
    for (int n : chord) tone(b, t0, 4 * beat - 0.02, constant(midi(n - 12)), 0.6, 2.5, 0.05, 0.3);
    // The bass plays the chord's root two octaves down for two beats, then the fifth above that
    // (+7) for the other two.
    tone(b, t0, 2 * beat, constant(midi(chord[0] - 24)), 0.02, 0.6, 0.16, 0.5);
    tone(b, t0 + 2 * beat, 2 * beat - 0.02, constant(midi(chord[0] - 24 + 7)), 0.02, 0.6, 0.13, 0.5);
    // Soft arpeggio of eighths, with a few notes left out so it breathes.
    for (int e = 0; e < 8; ++e) {
      // For example, bar 0 drops eighth 6 and bar 1 drops eighth 5, so the gap moves each bar.
      if ((bar + e) % 7 == 6) continue;
      // Eighths 0-2 and 6-7 use the chord as written; eighths 3-5 are an octave higher.
      const int n = chord[e % 3] + ((e / 3) % 2 ? 12 : 0);
      tone(b, t0 + e * beat / 2, beat * 0.9, constant(midi(n)), 0.005, 0.25, 0.045, 0.2);
    }
    // A simple tune in the second and third rounds.
    if (bar >= 4) {
      for (int q = 0; q < 4; ++q) {
        // Tune notes and hats draw from the same Rng in bar order, so changing either changes the
        // other's later randomness.
        if (rng.unit() < 0.3) continue;
        // range(0, 8) stays below 8, so the index is 0 to 7, inside the scale; the tune then plays
        // an octave up.
        const int n = scale[static_cast<int>(rng.range(0, 8))] + 12;
        tone(b, t0 + q * beat, beat * 0.95, constant(midi(n)), 0.01, 0.35, 0.05, 0.1);
      }
    }
    // Brushed hat on the off-beats.
    for (int q = 0; q < 4; ++q) noise(b, rng, t0 + q * beat + beat / 2, 0.06, constant(7000), 0.002, 0.02, 0.03);
  }
  // Whatever rings past the loop's end sounds again at its start, so the loop has no seam.
  for (std::size_t i = loopLength; i < b.size(); ++i) b[i - loopLength] += b[i];
  // After the fold the tail is dropped, leaving exactly loopLength samples.
  b.resize(loopLength);
  return b;
}

// Each recipe's Rng is seeded by its kind. An unknown kind matches no branch and returns an empty
// buffer.
Buffer effect(const std::string& kind) {
  Rng rng(kind);
  Buffer b;
  if (kind == "collision") {
    b = silence(0.18);
    tone(b, 0, 0.18, sweep(180, 70, 0.15), 0.002, 0.05, 0.7);
    noise(b, rng, 0, 0.05, constant(2500), 0.001, 0.015, 0.4);
  } else if (kind == "thud") {
    b = silence(0.3);
    tone(b, 0, 0.3, sweep(120, 45, 0.25), 0.002, 0.09, 0.9);
    noise(b, rng, 0, 0.08, constant(900), 0.001, 0.03, 0.5);
  } else if (kind == "star") {
    b = silence(0.5);
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) tone(b, i * 0.06, 0.3, constant(midi(notes[i])), 0.003, 0.1, 0.3, 0.2);
  } else if (kind == "destroy") {
    b = silence(0.55);
    noise(b, rng, 0, 0.55, sweep(4000, 200, 0.5), 0.003, 0.18, 0.9);
    tone(b, 0, 0.4, sweep(300, 60, 0.4), 0.003, 0.12, 0.4);
  } else if (kind == "out") {
    b = silence(0.5);
    tone(b, 0, 0.5, sweep(900, 180, 0.5), 0.01, 0.3, 0.45, 0.3);
  } else if (kind == "pass") {
    b = silence(0.2);
    noise(b, rng, 0, 0.2, sweep(600, 3000, 0.2), 0.04, 0.08, 0.6);
    tone(b, 0, 0.12, sweep(500, 900, 0.12), 0.005, 0.05, 0.15);
  } else if (kind == "teleport") {
    b = silence(0.45);
    tone(b, 0, 0.45, [](double t) { return 300 * std::pow(4.0, t / 0.45) * (1 + 0.05 * std::sin(t * 2 * kPi * 30)); },
         0.01, 0.25, 0.4, 0.3);
    tone(b, 0.05, 0.4, sweep(600, 2400, 0.4), 0.02, 0.15, 0.15);
  } else if (kind == "unlock") {
    b = silence(0.4);
    noise(b, rng, 0, 0.03, constant(5000), 0.001, 0.01, 0.5);
    noise(b, rng, 0.08, 0.03, constant(5000), 0.001, 0.01, 0.5);
    tone(b, 0.12, 0.28, constant(midi(79)), 0.003, 0.12, 0.3, 0.3);
    tone(b, 0.12, 0.28, constant(midi(86)), 0.003, 0.12, 0.2);
  } else if (kind == "swipe") {
    b = silence(0.13);
    noise(b, rng, 0, 0.13, sweep(800, 5000, 0.13), 0.03, 0.04, 0.5);
  } else if (kind == "onfire") {
    b = silence(0.6);
    noise(b, rng, 0, 0.6, constant(1200), 0.05, 0.3, 0.7);
    // Eight short crackles start at random times within the first half second.
    for (int i = 0; i < 8; ++i) noise(b, rng, rng.range(0, 0.5), 0.02, constant(6000), 0.001, 0.005, 0.5);
    tone(b, 0, 0.5, sweep(200, 400, 0.5), 0.05, 0.3, 0.2);
  } else if (kind == "win") {
    b = silence(0.9);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
      tone(b, i * 0.1, i == 3 ? 0.6 : 0.2, constant(midi(notes[i])), 0.005, i == 3 ? 0.3 : 0.1, 0.3, 0.4);
    tone(b, 0.3, 0.6, constant(midi(64)), 0.01, 0.3, 0.12, 0.3);
  } else if (kind == "burn") {
    b = silence(0.5);
    noise(b, rng, 0, 0.5, sweep(3000, 700, 0.5), 0.01, 0.2, 0.7);
    // Ten crackles start at random times within the first 0.45 seconds, so each ends inside the
    // buffer.
    for (int i = 0; i < 10; ++i) noise(b, rng, rng.range(0, 0.45), 0.015, constant(7000), 0.001, 0.004, 0.4);
  } else if (kind == "key") {
    b = silence(0.35);
    tone(b, 0, 0.15, constant(midi(88)), 0.002, 0.06, 0.3, 0.2);
    tone(b, 0.09, 0.25, constant(midi(93)), 0.002, 0.1, 0.3, 0.2);
  } else if (kind == "menu") {
    b = silence(0.09);
    tone(b, 0, 0.09, sweep(700, 1000, 0.05), 0.002, 0.03, 0.4, 0.2);
  } else if (kind == "key_break") {
    b = silence(0.4);
    noise(b, rng, 0, 0.06, constant(6000), 0.001, 0.02, 0.7);
    tone(b, 0.03, 0.35, sweep(900, 250, 0.35), 0.003, 0.1, 0.3, 0.4);
  }
  return b;
}

}  // namespace

std::vector<std::int16_t> synthesize(const std::string& kind) {
  const bool isMusic = kind == "music";
  Buffer b = isMusic ? music() : effect(kind);
  if (!isMusic) {
    // A few milliseconds of fade so no effect ends on a click.
    const std::size_t fade = std::min(b.size(), static_cast<std::size_t>(0.005 * kRate));
    for (std::size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / fade;
  }
  // Music is driven harder into the limiter than effects.
  const double gain = isMusic ? 2.0 : 1.1;
  std::vector<std::int16_t> out(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    // tanh keeps the result within ±0.9, so scaling by 32767 always fits an int16.
    const double s = std::tanh(b[i] * gain) * 0.9;  // gentle limiter
    out[i] = static_cast<std::int16_t>(std::lround(s * 32767));
  }
  return out;
}

// Little-endian RIFF with a 16-byte fmt chunk followed directly by data, giving a 44-byte header;
// the RIFF size is 36 plus the data bytes.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  std::vector<std::uint8_t> out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  u32(36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(sampleRate));
  // Byte rate and block align follow from mono 16-bit: 2 bytes per frame.
  u32(static_cast<std::uint32_t>(sampleRate * 2));
  u16(2);
  u16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  return out;
}

// Walks the RIFF chunks from offset 12. It needs a PCM fmt chunk before the data chunk and returns
// the format with the data's frame count; anything else gives nothing.
std::optional<WavInfo> parseWav(const std::vector<std::uint8_t>& bytes) {
  auto u32 = [&](std::size_t at) {
    // The top byte is cast before shifting so it cannot shift into an int's sign bit.
    return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16)) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  };
  auto u16 = [&](std::size_t at) { return static_cast<int>(bytes[at] | (bytes[at + 1] << 8)); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0)
    return std::nullopt;
  WavInfo info;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = u32(at + 4);
    // Written as a subtraction so a huge size cannot overflow; the loop condition keeps the
    // subtraction from going below zero.
    if (size > bytes.size() - at - 8) return std::nullopt;
    // fmt chunks shorter than 16 bytes are skipped rather than rejected.
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
      if (u16(at + 8) != 1) return std::nullopt;
      info.channels = u16(at + 10);
      info.sampleRate = static_cast<int>(u32(at + 12));
      info.bitsPerSample = u16(at + 22);
      haveFormat = info.channels > 0 && info.bitsPerSample > 0;
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      info.frames = size / static_cast<std::size_t>(info.channels * info.bitsPerSample / 8);
      return info;
    }
    // Chunks are padded to an even size, so an odd size skips one more byte.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace assetgen
