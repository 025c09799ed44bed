/*
 * Renders sound layers into a buffer of float samples. Tone and Noise add their output to what is
 * already there, each shaping a source with an attack ramp, an exponential decay and a short
 * closing fade; Bell and Pluck are stacks of Tone calls. Once the layers are in, Normalize sets
 * the loudest sample, and MakeLoop or FadeEnds prepares the ends. Noise advances the buffer's
 * random generator, so the order of calls is part of the result.
 */
#include "engine/sound_synth/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kAudioSampleRate);

// Rounds down to whole samples and treats a negative time as 0, which keeps the unsigned
// conversion valid.
std::size_t Frame(float seconds) { return static_cast<std::size_t>(std::max(0.f, seconds) * kRate); }

// A short fade before the end, so no sound stops with a click.
float Release(float t, float length) {
  // Layers shorter than 40 ms fade over a quarter of their length: a 20 ms layer uses 5 ms.
  const float release = std::min(0.01f, length * 0.25f);
  return t > length - release ? std::max(0.f, (length - t) / release) : 1.f;
}

// One sine period in a table (read with linear steps): synthesis calls it for every
// sample of every layer, and std::sin made start-up slow.
constexpr int kSineSize = 4096;
// The extra last entry repeats the start of the period, so interpolation can read entry i + 1
// without wrapping.
const std::array<float, kSineSize + 1>& SineTable() {
  static const std::array<float, kSineSize + 1> table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSineSize);
    return t;
  }();
  return table;
}

float FastSine(float p) {  // p in [0, 1)
  const float x = p * kSineSize;
  // Rounding can bring p up to 1, and the clamp then keeps i + 1 inside the table.
  const int i = std::clamp(static_cast<int>(x), 0, kSineSize - 1);
  const float f = x - static_cast<float>(i);
  const auto& t = SineTable();
  return t[static_cast<std::size_t>(i)] + (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]) * f;
}

float Shape(Wave wave, float phase, float brightness) {
  const float p = phase - std::floor(phase);
  const float sine = FastSine(p);
  float raw = sine;
  switch (wave) {
    case Wave::Sine:
      return sine;
    case Wave::Triangle:
      raw = 4.f * std::fabs(p - 0.5f) - 1.f;
      break;
    case Wave::Square:
      raw = p < 0.5f ? 0.7f : -0.7f;
      break;
    case Wave::Saw:
      raw = 0.7f * (2.f * p - 1.f);
      break;
  }
  // Brightness blends from a pure sine at 0 to the full raw wave at 1; at 0.35 the result is 65%
  // sine.
  return sine + (raw - sine) * std::clamp(brightness, 0.f, 1.f);
}
}  // namespace

// Note 69 is 440 Hz and every 12 notes double it, so 81 is 880 Hz. Fractions are allowed.
float NoteFrequency(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

SynthBuffer::SynthBuffer(float seconds, std::uint32_t seed)
    : samples_(Frame(seconds), 0.f), random_(static_cast<std::int32_t>(seed)) {}

void SynthBuffer::Tone(const ToneSpec& tone) {
  const std::size_t begin = Frame(tone.at);
  const std::size_t end = std::min(samples_.size(), begin + Frame(tone.length));
  // Covers layers that start past the buffer or have no length, and keeps the divisions by end -
  // begin below from dividing by zero.
  if (end <= begin) return;
  const float glideEnd = tone.frequencyEnd > 0.f ? tone.frequencyEnd : tone.frequency;
  // Glide and decay step by a constant factor a sample (no pow or exp in the loop).
  const double glideStep = std::pow(static_cast<double>(glideEnd) / tone.frequency, 1.0 / static_cast<double>(end - begin));
  // Decay is the time in which the level falls to 1/e, about 37%.
  const double decayStep = tone.decay > 0.f ? std::exp(-1.0 / (static_cast<double>(tone.decay) * kRate)) : 1.0;
  double frequency = tone.frequency;
  double decayLevel = 1.0;
  double phase = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) / kRate;
    double f = frequency;
    if (tone.vibratoDepth > 0.f)
      {
      const float v = tone.vibratoRate * t;
      f *= std::exp2(tone.vibratoDepth * FastSine(v - std::floor(v)) / 12.f);
    }
    frequency *= glideStep;
    // Summing the phase sample by sample keeps the wave continuous while glide and vibrato change
    // the frequency.
    phase += f / kRate;
    if (phase > 1.0) phase -= std::floor(phase);
    float level = tone.attack > 0.f && t < tone.attack ? t / tone.attack : 1.f;
    // The decay starts only after the attack, so the peak is reached in full.
    if (t > tone.attack) {
      level *= static_cast<float>(decayLevel);
      decayLevel *= decayStep;
    }
    samples_[i] += tone.amplitude * level * Release(t, tone.length) * Shape(tone.wave, static_cast<float>(phase), tone.brightness);
  }
}

void SynthBuffer::Noise(const NoiseSpec& noise) {
  const std::size_t begin = Frame(noise.at);
  const std::size_t end = std::min(samples_.size(), begin + Frame(noise.length));
  if (end <= begin) return;
  const double decayStep = noise.decay > 0.f ? std::exp(-1.0 / (static_cast<double>(noise.decay) * kRate)) : 1.0;
  const double sweep = noise.lowpass > 0.f && noise.lowpassEnd > 0.f
                           ? std::pow(static_cast<double>(noise.lowpassEnd) / noise.lowpass, 1.0 / static_cast<double>(end - begin))
                           : 1.0;
  double cut = noise.lowpass;
  double decayLevel = 1.0;
  float low = 0.f, highIn = 0.f, highOut = 0.f, a = 0.f;
  const float hpRc = noise.highpass > 0.f ? 1.f / (kTwoPi * noise.highpass) : 0.f;
  const float hpA = noise.highpass > 0.f ? hpRc / (hpRc + 1.f / kRate) : 0.f;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) / kRate;
    float s = random_.Range(-1.f, 1.f);
    if (noise.lowpass > 0.f) {
      // The cutoff moves every sample, but its costly exp is renewed only every 32. The first pass
      // always sets it.
      if ((i - begin) % 32 == 0) a = 1.f - std::exp(-kTwoPi * static_cast<float>(cut) / kRate);
      cut *= sweep;
      low += a * (s - low);
      s = low;
    }
    if (noise.highpass > 0.f) {
      // Runs on the lowpass output, so setting both filters gives a band.
      highOut = hpA * (highOut + s - highIn);
      highIn = s;
      s = highOut;
    }
    float level = noise.attack > 0.f && t < noise.attack ? t / noise.attack : 1.f;
    if (t > noise.attack) {
      level *= static_cast<float>(decayLevel);
      decayLevel *= decayStep;
    }
    samples_[i] += noise.amplitude * level * Release(t, noise.length) * s;
  }
}

void SynthBuffer::Bell(float at, float frequency, float amplitude, float decay) {
  // Four time constants leave about 2% of the level. The upper partials are not whole multiples of
  // the pitch, which sounds metallic, and they die sooner.
  Tone({.at = at, .length = decay * 4.f, .frequency = frequency, .amplitude = amplitude, .attack = 0.002f, .decay = decay});
  Tone({.at = at, .length = decay * 2.f, .frequency = frequency * 2.76f, .amplitude = amplitude * 0.35f,
        .attack = 0.002f, .decay = decay * 0.5f});
  Tone({.at = at, .length = decay, .frequency = frequency * 5.4f, .amplitude = amplitude * 0.15f, .attack = 0.001f,
        .decay = decay * 0.25f});
}

void SynthBuffer::Pluck(float at, float frequency, float amplitude, float decay) {
  Tone({.at = at, .length = decay * 5.f, .frequency = frequency, .amplitude = amplitude, .attack = 0.002f,
        .decay = decay, .wave = Wave::Triangle, .brightness = 0.6f});
  Tone({.at = at, .length = decay * 3.f, .frequency = frequency * 2.f, .amplitude = amplitude * 0.3f,
        .attack = 0.002f, .decay = decay * 0.6f});
}

void SynthBuffer::Normalize(float peak) {
  float loudest = 0.f;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // A silent buffer stays as it is, since the gain would divide by zero.
  if (loudest <= 0.f) return;
  const float gain = peak / loudest;
  for (float& s : samples_) s *= gain;
}

void SynthBuffer::MakeLoop(float seconds) {
  // At most half the buffer, so the tail being read never overlaps the head being written.
  const std::size_t overlap = std::min(Frame(seconds), samples_.size() / 2);
  if (overlap == 0) return;
  const std::size_t keep = samples_.size() - overlap;
  for (std::size_t i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(overlap);
    // Sample 0 becomes the old sample at keep, the natural successor of the new last sample, so
    // the wrap is seamless. The head then fades in as the tail fades out.
    samples_[i] = samples_[i] * w + samples_[keep + i] * (1.f - w);
  }
  samples_.resize(keep);
}

void SynthBuffer::FadeEnds(float seconds) {
  const std::size_t n = std::min(Frame(seconds), samples_.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    // Weight 0 at i = 0 makes the very first and last samples silent.
    const float w = static_cast<float>(i) / static_cast<float>(n);
    samples_[i] *= w;
    samples_[samples_.size() - 1 - i] *= w;
  }
}

}  // namespace engine
