#include "engine/sound_synth/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kAudioSampleRate);

std::size_t Frame(float seconds) { return static_cast<std::size_t>(std::max(0.f, seconds) * kRate); }

float Envelope(float t, float length, float attack, float decay) {
  float level = attack > 0.f && t < attack ? t / attack : 1.f;
  if (decay > 0.f && t > attack) level *= std::exp(-(t - attack) / decay);
  const float release = std::min(0.01f, length * 0.25f);
  if (t > length - release) level *= std::max(0.f, (length - t) / release);
  return level;
}

float Shape(Wave wave, float phase, float brightness) {
  const float p = phase - std::floor(phase);
  const float sine = std::sin(kTwoPi * p);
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
  return sine + (raw - sine) * std::clamp(brightness, 0.f, 1.f);
}
}  // namespace

float NoteFrequency(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

SynthBuffer::SynthBuffer(float seconds, std::uint32_t seed)
    : samples_(Frame(seconds), 0.f), random_(static_cast<std::int32_t>(seed)) {}

void SynthBuffer::Tone(const ToneSpec& tone) {
  const std::size_t begin = Frame(tone.at);
  const std::size_t end = std::min(samples_.size(), begin + Frame(tone.length));
  double phase = 0.0;
  const float glideEnd = tone.frequencyEnd > 0.f ? tone.frequencyEnd : tone.frequency;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) / kRate;
    const float u = tone.length > 0.f ? t / tone.length : 0.f;
    float f = tone.frequency * std::pow(glideEnd / tone.frequency, u);
    if (tone.vibratoDepth > 0.f) f *= std::pow(2.f, tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12.f);
    phase += static_cast<double>(f) / kRate;
    samples_[i] += tone.amplitude * Envelope(t, tone.length, tone.attack, tone.decay) *
                   Shape(tone.wave, static_cast<float>(phase), tone.brightness);
  }
}

void SynthBuffer::Noise(const NoiseSpec& noise) {
  const std::size_t begin = Frame(noise.at);
  const std::size_t end = std::min(samples_.size(), begin + Frame(noise.length));
  float low = 0.f, highIn = 0.f, highOut = 0.f;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) / kRate;
    const float u = noise.length > 0.f ? t / noise.length : 0.f;
    float s = random_.Range(-1.f, 1.f);
    if (noise.lowpass > 0.f) {
      const float cut = noise.lowpassEnd > 0.f ? noise.lowpass * std::pow(noise.lowpassEnd / noise.lowpass, u)
                                               : noise.lowpass;
      const float a = 1.f - std::exp(-kTwoPi * cut / kRate);
      low += a * (s - low);
      s = low;
    }
    if (noise.highpass > 0.f) {
      const float rc = 1.f / (kTwoPi * noise.highpass);
      const float a = rc / (rc + 1.f / kRate);
      highOut = a * (highOut + s - highIn);
      highIn = s;
      s = highOut;
    }
    samples_[i] += noise.amplitude * Envelope(t, noise.length, noise.attack, noise.decay) * s;
  }
}

void SynthBuffer::Bell(float at, float frequency, float amplitude, float decay) {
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
  if (loudest <= 0.f) return;
  const float gain = peak / loudest;
  for (float& s : samples_) s *= gain;
}

void SynthBuffer::MakeLoop(float seconds) {
  const std::size_t overlap = std::min(Frame(seconds), samples_.size() / 2);
  if (overlap == 0) return;
  const std::size_t keep = samples_.size() - overlap;
  for (std::size_t i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(overlap);
    samples_[i] = samples_[i] * w + samples_[keep + i] * (1.f - w);
  }
  samples_.resize(keep);
}

void SynthBuffer::FadeEnds(float seconds) {
  const std::size_t n = std::min(Frame(seconds), samples_.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(n);
    samples_[i] *= w;
    samples_[samples_.size() - 1 - i] *= w;
  }
}

}  // namespace engine
