#pragma once
// A small synthesiser for the game's generated sounds: tones with glides, vibrato and
// soft envelopes, filtered noise, mixed into a mono buffer at the engine's sample rate.
// Noise comes from the buffer's own seeded generator, so every sound is the same on every
// run.
#include <cstdint>
#include <vector>

#include "engine/platform/random.h"

namespace engine {

enum class Wave : int { Sine = 0, Triangle = 1, Square = 2, Saw = 3 };

struct ToneSpec {
  float at = 0.f;        // start, seconds into the buffer
  float length = 0.2f;   // seconds
  float frequency = 440.f;
  float frequencyEnd = 0.f;  // 0: no glide; else an exponential glide to it
  float amplitude = 0.3f;
  float attack = 0.004f;     // seconds of linear rise
  float decay = 0.f;         // seconds for the level to fall to 1/e (0: held)
  Wave wave = Wave::Sine;
  float vibratoRate = 0.f;   // Hz
  float vibratoDepth = 0.f;  // semitones
  float brightness = 1.f;    // 0..1: softens square, saw and triangle waves toward a sine
};

struct NoiseSpec {
  float at = 0.f;
  float length = 0.1f;
  float amplitude = 0.2f;
  float attack = 0.002f;
  float decay = 0.f;
  float lowpass = 0.f;      // cut-off in Hz (0: none); lowpassEnd sweeps it
  float lowpassEnd = 0.f;
  float highpass = 0.f;     // cut-off in Hz (0: none)
};

class SynthBuffer {
 public:
  SynthBuffer(float seconds, std::uint32_t seed);

  void Tone(const ToneSpec& tone);
  void Noise(const NoiseSpec& noise);
  // Bright bell partials (1, 2.76, 5.4 times the frequency) with a long decay.
  void Bell(float at, float frequency, float amplitude, float decay);
  // A plucked note: a triangle tone with a short decay and a quieter octave above.
  void Pluck(float at, float frequency, float amplitude, float decay);
  // Scales the loudest sample to peak (a silent buffer stays silent).
  void Normalize(float peak);
  // Blends the last `seconds` into the start and drops them, so the buffer loops cleanly.
  void MakeLoop(float seconds);
  // A few milliseconds of fade at both ends, so no sound starts or stops with a click.
  void FadeEnds(float seconds = 0.003f);

  Random& random() { return random_; }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float> Take() { return std::move(samples_); }

 private:
  std::vector<float> samples_;
  Random random_;
};

// The frequency of a MIDI note number (69 is A4 at 440 Hz).
float NoteFrequency(float note);

}  // namespace engine
