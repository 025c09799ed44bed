/*
 * Turns a sound id into a clip by layering tones, noise, bells and plucks in a SynthBuffer. Make
 * picks a recipe by the id; the recipe fills a buffer seeded from that id, and usually Finish or
 * Loop sets the peak, treats the ends and hands the samples to AudioClip. Because the peak is set
 * last, amplitudes in a recipe only balance its layers against each other. Noise and random notes
 * draw from the buffer's one random sequence, so reordering them changes the sound. AddAll sends
 * the ids from AllIds through Make.
 */
#include "engine/sound_synth/generated_sounds.h"

#include <cstdint>
#include <string>

#include "engine/sound_synth/synth.h"

namespace engine {

namespace {

// C major pentatonic steps: pleasant in any run of notes.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};
// Every five steps climb an octave: base 72 and step 7 give 72 + 12 + 4 = 88. The step must not be
// negative, since step % 5 would then index before the table.
float PentatonicNote(int base, int step) { return static_cast<float>(base + 12 * (step / 5) + kPentatonic[step % 5]); }

// Hashes the whole id, so renaming a sound also changes its noise and its random notes.
std::uint32_t SeedOf(std::string_view id) {
  std::uint32_t h = 2166136261u;  // FNV-1a: a stable seed per sound
  for (char c : id) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// Normalizes before fading, so the gain is worked out from the untouched mix. The buffer is
// emptied into the clip and is not meant to be used afterwards.
AudioClipPtr Finish(std::string_view id, SynthBuffer& b, float peak = 0.6f) {
  b.Normalize(peak);
  b.FadeEnds();
  return AudioClip::FromMono16(std::string(id), b.Take());
}

// Uses MakeLoop in place of FadeEnds, because faded ends would be heard as a dip at each repeat.
// The clip comes out shorter than the buffer by the overlap.
AudioClipPtr Loop(std::string_view id, SynthBuffer& b, float overlap, float peak) {
  b.Normalize(peak);
  b.MakeLoop(overlap);
  return AudioClip::FromMono16(std::string(id), b.Take());
}

// A short soft "tick" of a given pitch.
void Tick(SynthBuffer& b, float at, float frequency, float amplitude) {
  b.Tone({.at = at, .length = 0.05f, .frequency = frequency, .frequencyEnd = frequency * 0.8f,
          .amplitude = amplitude, .attack = 0.001f, .decay = 0.012f});
  b.Noise({.at = at, .length = 0.02f, .amplitude = amplitude * 0.3f, .attack = 0.0005f, .decay = 0.004f,
           .highpass = 2000.f});
}

// Noise that swells for the first 40% of its length and then decays, while the lowpass cutoff
// glides between the two frequencies. The decay covers 1.5 time constants, so about 22% of the
// level is left for the layer's closing fade to remove. A rising cutoff sounds like something
// approaching, a falling one like something leaving.
void Whoosh(SynthBuffer& b, float at, float length, float from, float to, float amplitude) {
  b.Noise({.at = at, .length = length, .amplitude = amplitude, .attack = length * 0.4f, .decay = length * 0.4f,
           .lowpass = from, .lowpassEnd = to});
}

// A tone that drops to 35% of its starting pitch, 130 Hz to 45.5 Hz for example, under noise that
// gets duller as it fades. Levels are fixed here because the caller's peak decides the loudness.
void Boom(SynthBuffer& b, float at, float frequency, float length) {
  b.Tone({.at = at, .length = length, .frequency = frequency, .frequencyEnd = frequency * 0.35f, .amplitude = 0.7f,
          .attack = 0.003f, .decay = length * 0.3f});
  b.Noise({.at = at, .length = length, .amplitude = 0.5f, .attack = 0.002f, .decay = length * 0.2f,
           .lowpass = 1800.f, .lowpassEnd = 200.f});
}

// The upward glide makes the bubble-like character: 500 Hz ends at 900 Hz.
void Pop(SynthBuffer& b, float at, float frequency, float amplitude) {
  b.Tone({.at = at, .length = 0.09f, .frequency = frequency, .frequencyEnd = frequency * 1.8f, .amplitude = amplitude,
          .attack = 0.001f, .decay = 0.025f});
}

void Sparkle(SynthBuffer& b, float from, float to, int count, int baseNote) {
  for (int i = 0; i < count; ++i) {
    // Spreads the bells evenly with the end point left out: from 0.6 to 1.2 with 6 bells they
    // start at 0.6, 0.7 and so on up to 1.1. Only the pitch is random.
    const float at = from + (to - from) * static_cast<float>(i) / static_cast<float>(count);
    const int step = b.random().Range(0, 10);
    b.Bell(at, NoteFrequency(PentatonicNote(baseNote, step)), 0.18f, 0.08f);
  }
}

void Chord(SynthBuffer& b, float at, std::initializer_list<int> notes, float length, float amplitude) {
  // The notes sound together and add up, so a chord with more notes is louder against the other
  // layers at the same amplitude.
  for (int n : notes)
    b.Tone({.at = at, .length = length, .frequency = NoteFrequency(static_cast<float>(n)), .amplitude = amplitude,
            .attack = 0.01f, .decay = length * 0.45f, .wave = Wave::Triangle, .vibratoRate = 5.f,
            .vibratoDepth = 0.08f, .brightness = 0.5f});
}

void Arpeggio(SynthBuffer& b, float at, std::initializer_list<int> notes, float step, float amplitude) {
  float t = at;
  for (int n : notes) {
    // A pluck with decay 0.09 rings for 0.45 s, longer than the steps used here, so neighbouring
    // notes overlap.
    b.Pluck(t, NoteFrequency(static_cast<float>(n)), amplitude, 0.09f);
    t += step;
  }
}

// The name is the id without its "Sounds/" prefix and selects the recipe, while the full id
// supplies the seed and the clip's name. A name without a recipe falls through to null. Each
// recipe's buffer length is the clip's length; a layer that runs past it is cut off.
AudioClipPtr GameSound(std::string_view name, std::string_view id) {
  const std::uint32_t seed = SeedOf(id);
  auto make = [&](float seconds) { return SynthBuffer(seconds, seed); };
  if (name == "Click") {
    auto b = make(0.06f);
    Tick(b, 0.f, 1400.f, 0.5f);
    return Finish(id, b, 0.45f);
  }
  if (name == "GemClick") {
    auto b = make(0.3f);
    b.Pluck(0.f, NoteFrequency(79), 0.5f, 0.05f);
    b.Pluck(0.f, NoteFrequency(86), 0.25f, 0.04f);
    return Finish(id, b, 0.5f);
  }
  if (name == "GemCollide") {
    auto b = make(0.14f);
    b.Tone({.length = 0.14f, .frequency = 220.f, .frequencyEnd = 110.f, .amplitude = 0.5f, .decay = 0.03f});
    b.Noise({.length = 0.04f, .amplitude = 0.2f, .decay = 0.01f, .lowpass = 1500.f});
    return Finish(id, b, 0.35f);
  }
  if (name == "ReadyGo") {
    auto b = make(1.1f);
    b.Pluck(0.f, NoteFrequency(67), 0.4f, 0.12f);
    b.Pluck(0.25f, NoteFrequency(67), 0.4f, 0.12f);
    // Starts one 0.25 s beat after the second pluck and ends at 1.1 s, exactly filling the buffer.
    Chord(b, 0.5f, {72, 76, 79}, 0.6f, 0.25f);
    return Finish(id, b);
  }
  if (name == "LastHurray") {
    auto b = make(1.4f);
    Arpeggio(b, 0.f, {72, 76, 79, 84, 88}, 0.12f, 0.35f);
    Chord(b, 0.6f, {84, 88, 91}, 0.8f, 0.2f);
    // The last bell starts at 1.1 s and would ring until 1.42 s, so the 1.4 s buffer trims it and
    // the end fade in Finish hides the cut.
    Sparkle(b, 0.6f, 1.2f, 6, 96);
    return Finish(id, b);
  }
  if (name == "FireballSpawn") {
    auto b = make(0.6f);
    Whoosh(b, 0.f, 0.6f, 300.f, 3500.f, 0.6f);
    b.Tone({.length = 0.6f, .frequency = 90.f, .frequencyEnd = 60.f, .amplitude = 0.3f, .attack = 0.1f, .decay = 0.2f});
    return Finish(id, b);
  }
  if (name == "SpecialEventActivated") {
    auto b = make(0.9f);
    b.Tone({.length = 0.7f, .frequency = 300.f, .frequencyEnd = 1200.f, .amplitude = 0.35f, .attack = 0.05f,
            .wave = Wave::Triangle, .vibratoRate = 7.f, .vibratoDepth = 0.3f, .brightness = 0.4f});
    // Lands just before the two-octave rise ends at 0.7 s, so the bell takes over without a gap.
    b.Bell(0.65f, NoteFrequency(88), 0.3f, 0.15f);
    return Finish(id, b);
  }
  if (name == "BoostSuperCubeDissolve") {
    auto b = make(0.8f);
    Sparkle(b, 0.f, 0.6f, 9, 84);
    Whoosh(b, 0.f, 0.5f, 2000.f, 6000.f, 0.15f);
    return Finish(id, b);
  }
  if (name == "FiremodeGemDissolve") {
    auto b = make(0.15f);
    // Using both filters leaves a band of noise between about 600 and 5000 Hz.
    b.Noise({.length = 0.1f, .amplitude = 0.5f, .decay = 0.02f, .lowpass = 5000.f, .highpass = 600.f});
    b.Tone({.length = 0.12f, .frequency = 650.f, .frequencyEnd = 300.f, .amplitude = 0.35f, .decay = 0.03f});
    return Finish(id, b, 0.45f);
  }
  if (name == "PlasmaDiamondDissolved") {
    auto b = make(0.45f);
    b.Tone({.length = 0.4f, .frequency = 1500.f, .frequencyEnd = 180.f, .amplitude = 0.4f, .decay = 0.15f,
            .wave = Wave::Square, .brightness = 0.35f});
    b.Noise({.length = 0.3f, .amplitude = 0.15f, .decay = 0.08f, .lowpass = 3000.f, .lowpassEnd = 500.f});
    return Finish(id, b);
  }
  if (name == "LaserDiamondDissolved") {
    auto b = make(0.45f);
    b.Tone({.length = 0.42f, .frequency = 2200.f, .frequencyEnd = 420.f, .amplitude = 0.4f, .decay = 0.18f,
            .wave = Wave::Saw, .vibratoRate = 30.f, .vibratoDepth = 0.5f, .brightness = 0.3f});
    return Finish(id, b);
  }
  if (name == "LoveDiamondDissolved") {
    auto b = make(1.f);
    Chord(b, 0.f, {72, 76, 81}, 0.9f, 0.25f);
    Sparkle(b, 0.1f, 0.6f, 4, 88);
    return Finish(id, b);
  }
  if (name == "DiamondSpawned") {
    auto b = make(0.9f);
    b.Bell(0.f, NoteFrequency(91), 0.4f, 0.2f);
    b.Bell(0.07f, NoteFrequency(96), 0.25f, 0.18f);
    return Finish(id, b);
  }
  if (name == "MysticBombDissolved") {
    auto b = make(0.7f);
    Boom(b, 0.f, 130.f, 0.7f);
    // The highest peak of all the recipes, so this is the loudest clip by sample level.
    return Finish(id, b, 0.7f);
  }
  if (name == "BlackholeDissolved") {
    auto b = make(0.8f);
    b.Tone({.length = 0.8f, .frequency = 900.f, .frequencyEnd = 90.f, .amplitude = 0.4f, .attack = 0.02f,
            .decay = 0.35f, .wave = Wave::Triangle, .vibratoRate = 9.f, .vibratoDepth = 0.4f, .brightness = 0.5f});
    // The cutoff falls together with the tone's pitch, so both layers seem to sink at once.
    Whoosh(b, 0.f, 0.8f, 4000.f, 200.f, 0.25f);
    return Finish(id, b);
  }
  if (name == "ColorBoostDissolved") {
    auto b = make(0.5f);
    // Skips every other scale step, giving notes 72, 76, 81 and 86, one every 0.08 s.
    for (int i = 0; i < 4; ++i) Pop(b, 0.08f * static_cast<float>(i), NoteFrequency(PentatonicNote(72, i * 2)), 0.4f);
    return Finish(id, b);
  }
  if (name == "ColorBoostSplash") {
    auto b = make(0.6f);
    b.Noise({.length = 0.5f, .amplitude = 0.5f, .attack = 0.005f, .decay = 0.12f, .lowpass = 4000.f,
             .lowpassEnd = 700.f, .highpass = 300.f});
    Pop(b, 0.05f, 500.f, 0.3f);
    Pop(b, 0.15f, 700.f, 0.25f);
    return Finish(id, b);
  }
  if (name == "LuckyGemAppearance") {
    auto b = make(0.8f);
    Arpeggio(b, 0.f, {88, 91, 95, 100}, 0.07f, 0.3f);
    Sparkle(b, 0.3f, 0.6f, 3, 96);
    return Finish(id, b);
  }
  if (name == "LuckyGemDissolved") {
    auto b = make(1.f);
    Chord(b, 0.f, {79, 83, 86}, 0.8f, 0.22f);
    b.Bell(0.f, NoteFrequency(95), 0.3f, 0.2f);
    return Finish(id, b);
  }
  if (name == "HighcoreGain") {
    auto b = make(0.5f);
    b.Tone({.length = 0.1f, .frequency = NoteFrequency(83), .amplitude = 0.35f, .wave = Wave::Square,
            .brightness = 0.4f});
    // Starts 10 ms before the first tone ends, which is the length of that tone's closing fade, so
    // the two notes join without a hole.
    b.Tone({.at = 0.09f, .length = 0.38f, .frequency = NoteFrequency(88), .amplitude = 0.35f, .decay = 0.15f,
            .wave = Wave::Square, .brightness = 0.4f});
    return Finish(id, b);
  }
  if (name == "WheelChange") {
    auto b = make(0.35f);
    Whoosh(b, 0.f, 0.35f, 600.f, 2500.f, 0.5f);
    return Finish(id, b, 0.45f);
  }
  if (name == "DiamondWheelChimes") {
    auto b = make(1.6f);
    // Steps 0 to 5 give notes 84, 86, 88, 91, 93 and 96. The last starts at 0.5 s and rings for
    // 0.8 s, so it dies away inside the 1.6 s buffer.
    for (int i = 0; i < 6; ++i) b.Bell(0.1f * static_cast<float>(i), NoteFrequency(PentatonicNote(84, i)), 0.25f, 0.2f);
    return Finish(id, b);
  }
  if (name == "DiamondWheelKlack") {
    auto b = make(0.05f);
    Tick(b, 0.f, 2600.f, 0.45f);
    b.Tone({.length = 0.04f, .frequency = 5200.f, .amplitude = 0.15f, .decay = 0.008f});
    return Finish(id, b, 0.4f);
  }
  if (name == "WoodWheelKlack") {
    auto b = make(0.06f);
    b.Tone({.length = 0.06f, .frequency = 720.f, .frequencyEnd = 600.f, .amplitude = 0.45f, .decay = 0.012f,
            .wave = Wave::Triangle, .brightness = 0.5f});
    b.Noise({.length = 0.03f, .amplitude = 0.25f, .decay = 0.006f, .lowpass = 2500.f});
    return Finish(id, b, 0.4f);
  }
  if (name == "FriendPassed") {
    auto b = make(1.6f);
    Arpeggio(b, 0.f, {72, 76, 79}, 0.12f, 0.3f);
    // 0.36 s is where a fourth arpeggio note would fall, so the chord arrives on the beat.
    Chord(b, 0.36f, {72, 76, 79, 84}, 1.2f, 0.2f);
    Sparkle(b, 0.4f, 1.2f, 6, 96);
    return Finish(id, b);
  }
  return nullptr;
}

// Make has already limited the index to 0 to 11, which spans notes 72 to 98.
AudioClipPtr GemClickInARow(int index, std::string_view id) {
  SynthBuffer b(0.32f, SeedOf(id));
  const float f = NoteFrequency(PentatonicNote(72, index));  // rises a pentatonic step each
  b.Pluck(0.f, f, 0.45f, 0.06f);
  b.Tone({.length = 0.15f, .frequency = f * 3.f, .amplitude = 0.08f, .decay = 0.03f});
  return Finish(id, b, 0.5f);
}

AudioClipPtr Countdown(std::string_view id) {
  // Ten seconds with a tick on every whole second, so a seek by n seconds lands on tick n;
  // the last three seconds tick higher.
  SynthBuffer b(10.f, SeedOf(id));
  for (int s = 0; s < 10; ++s) Tick(b, static_cast<float>(s), s >= 7 ? 1760.f : 1175.f, s >= 7 ? 0.5f : 0.4f);
  // Does not go through Finish, because its start fade would blunt the tick at second 0 and make
  // it differ from the others.
  b.Normalize(0.5f);
  return AudioClip::FromMono16(std::string(id), b.Take());
}

// Low rumble for the whole length with 40 short crackles at random times on top. The rumble has no
// attack, so it is at full level from the first sample. The 0.5 s overlap turns 4.5 s of material
// into a 4 s loop.
AudioClipPtr FireAmbience(std::string_view id) {
  SynthBuffer b(4.5f, SeedOf(id));
  b.Noise({.length = 4.5f, .amplitude = 0.35f, .attack = 0.f, .lowpass = 500.f});
  for (int i = 0; i < 40; ++i) {
    const float at = b.random().Range(0.f, 4.4f);
    b.Noise({.at = at, .length = 0.03f, .amplitude = b.random().Range(0.1f, 0.35f), .attack = 0.0005f,
             .decay = 0.006f, .highpass = 1500.f});
  }
  return Loop(id, b, 0.5f, 0.4f);
}

AudioClipPtr LuckyGlimmerAmbience(std::string_view id) {
  SynthBuffer b(3.5f, SeedOf(id));
  b.Tone({.length = 3.5f, .frequency = NoteFrequency(84), .amplitude = 0.05f, .attack = 0.f, .vibratoRate = 0.5f,
          .vibratoDepth = 0.1f});
  for (int i = 0; i < 14; ++i) {
    // Drawn in its own statement, ahead of the pitch: C++ does not fix the order in which call
    // arguments are evaluated, and two draws in one call could swap between compilers.
    const float at = b.random().Range(0.f, 3.2f);
    b.Bell(at, NoteFrequency(PentatonicNote(91, b.random().Range(0, 8))), 0.08f, 0.1f);
  }
  return Loop(id, b, 0.5f, 0.3f);
}

// Numbered families are matched by prefix and scale their pitch with the number, which counts from
// 1. The remaining ids are compared whole and share one buffer, and an id that matches nothing
// gives null.
AudioClipPtr BoardSound(std::string_view id) {
  const std::uint32_t seed = SeedOf(id);
  // Reads digits right after the prefix and stops at the first other character, so the closing
  // bracket of "explosion (3)" is ignored and the result is 3.
  auto numberAfter = [&](std::string_view prefix) {
    int n = 0;
    for (std::size_t i = prefix.size(); i < id.size() && id[i] >= '0' && id[i] <= '9'; ++i) n = n * 10 + (id[i] - '0');
    return n;
  };
  if (id.starts_with("Audio/Linker/connect_")) {
    const int n = numberAfter("Audio/Linker/connect_");
    SynthBuffer b(0.3f, seed);
    // Number 1 plays note 67, and number 15 plays 67 + 24 + 9 = 100.
    b.Pluck(0.f, NoteFrequency(PentatonicNote(67, n - 1)), 0.45f, 0.05f);
    return Finish(id, b, 0.45f);
  }
  if (id.starts_with("Audio/Linker/removing_creatures_")) {
    const int n = numberAfter("Audio/Linker/removing_creatures_");
    SynthBuffer b(0.3f, seed);
    // Climbs from 360 Hz for number 1 to 680 Hz for number 9.
    Pop(b, 0.f, 320.f + 40.f * static_cast<float>(n), 0.4f);
    b.Noise({.length = 0.2f, .amplitude = 0.25f, .decay = 0.05f, .lowpass = 2500.f, .lowpassEnd = 600.f});
    return Finish(id, b, 0.5f);
  }
  if (id.starts_with("Audio/Tapper/explosion (")) {
    const int n = numberAfter("Audio/Tapper/explosion (");
    SynthBuffer b(0.35f, seed);
    Boom(b, 0.f, 160.f + 20.f * static_cast<float>(n), 0.3f);
    b.Pluck(0.f, NoteFrequency(PentatonicNote(72, n - 1)), 0.2f, 0.04f);
    return Finish(id, b, 0.55f);
  }
  if (id.starts_with("Audio/match")) {
    const int n = numberAfter("Audio/match");
    SynthBuffer b(0.7f, seed);
    // Each match number lifts the major chord by two semitones: roots run 72, 74, 76, 78, 80 for 1
    // to 5.
    const int root = 72 + 2 * (n - 1);
    Chord(b, 0.f, {root, root + 4, root + 7}, 0.6f, 0.25f);
    return Finish(id, b);
  }
  // Long enough for the longest recipe below, whose chord in "Audio/win" ends at 1.2 s. Shorter
  // sounds keep silence up to that length.
  SynthBuffer b(1.2f, seed);
  if (id == "Audio/climbingGemSpawning") {
    b.Tone({.length = 0.35f, .frequency = 300.f, .frequencyEnd = 900.f, .amplitude = 0.35f, .decay = 0.15f,
            .wave = Wave::Triangle, .brightness = 0.5f});
  } else if (id == "Audio/climbingGemMoving") {
    b.Tone({.length = 0.3f, .frequency = 500.f, .amplitude = 0.3f, .decay = 0.12f, .wave = Wave::Triangle,
            .vibratoRate = 14.f, .vibratoDepth = 1.f, .brightness = 0.5f});
  } else if (id == "Audio/climbingGemLeaving") {
    b.Tone({.length = 0.4f, .frequency = 900.f, .frequencyEnd = 250.f, .amplitude = 0.35f, .decay = 0.15f,
            .wave = Wave::Triangle, .brightness = 0.5f});
    Whoosh(b, 0.f, 0.4f, 2000.f, 500.f, 0.15f);
  } else if (id == "Audio/objectiveRemover") {
    Sparkle(b, 0.f, 0.4f, 5, 84);
  } else if (id == "Audio/swappableObjectiveRemover") {
    Sparkle(b, 0.f, 0.4f, 5, 72);
    Pop(b, 0.f, 400.f, 0.25f);
  } else if (id == "Audio/colorRemover") {
    b.Tone({.length = 0.6f, .frequency = 400.f, .frequencyEnd = 1600.f, .amplitude = 0.3f, .decay = 0.25f,
            .wave = Wave::Saw, .brightness = 0.3f});
    Sparkle(b, 0.3f, 0.6f, 3, 96);
  } else if (id == "Audio/powerUpCharged") {
    Arpeggio(b, 0.f, {67, 72, 76, 79, 84}, 0.06f, 0.35f);
    b.Bell(0.3f, NoteFrequency(91), 0.25f, 0.15f);
  } else if (id == "Audio/swap") {
    Whoosh(b, 0.f, 0.18f, 1000.f, 3000.f, 0.5f);
  } else if (id == "Audio/bomb") {
    Boom(b, 0.f, 110.f, 0.9f);
  } else if (id == "Audio/win") {
    Arpeggio(b, 0.f, {72, 76, 79, 84}, 0.1f, 0.3f);
    Chord(b, 0.4f, {72, 76, 79, 84}, 0.8f, 0.2f);
  } else if (id == "Audio/outOfMoves") {
    // Three notes falling by a semitone, 67, 66 and 65. Only the last is held, and only it gets
    // vibrato.
    for (int i = 0; i < 3; ++i)
      b.Tone({.at = 0.28f * static_cast<float>(i), .length = i == 2 ? 0.6f : 0.25f,
              .frequency = NoteFrequency(static_cast<float>(67 - i)), .amplitude = 0.3f, .attack = 0.02f,
              .decay = 0.3f, .wave = Wave::Saw, .vibratoRate = i == 2 ? 5.f : 0.f, .vibratoDepth = 0.3f,
              .brightness = 0.25f});
  } else {
    return nullptr;
  }
  return Finish(id, b);
}

}  // namespace

std::string GeneratedSounds::GameSoundId(std::string_view name) { return "Sounds/" + std::string(name); }

std::string GeneratedSounds::GemClickInARowId(int index) { return "Sounds/GemClickInARow/" + std::to_string(index); }

// The list holds 48 keys. A key added here also needs a recipe in BoardSound, otherwise AddAll
// skips it without a message.
std::vector<std::string> GeneratedSounds::BoardSoundKeys() {
  std::vector<std::string> keys;
  for (int i = 1; i <= 15; ++i) keys.push_back("Audio/Linker/connect_" + std::to_string(i));
  for (int i = 1; i <= 9; ++i) keys.push_back("Audio/Linker/removing_creatures_" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) keys.push_back("Audio/Tapper/explosion (" + std::to_string(i) + ")");
  for (const char* key : {"Audio/climbingGemSpawning", "Audio/climbingGemMoving", "Audio/climbingGemLeaving",
                          "Audio/objectiveRemover", "Audio/swappableObjectiveRemover", "Audio/colorRemover",
                          "Audio/powerUpCharged"})
    keys.emplace_back(key);
  for (int i = 1; i <= 5; ++i) keys.push_back("Audio/match" + std::to_string(i));
  for (const char* key : {"Audio/swap", "Audio/bomb", "Audio/win", "Audio/outOfMoves"}) keys.emplace_back(key);
  return keys;
}

// Gives 88 ids: 25 named sounds, 12 gem clicks, the countdown, two ambiences and 48 board keys.
std::vector<std::string> GeneratedSounds::AllIds() {
  std::vector<std::string> ids;
  for (auto name : kGameSoundNames) ids.push_back(GameSoundId(name));
  for (int i = 0; i < kGemClickInARowCount; ++i) ids.push_back(GemClickInARowId(i));
  ids.emplace_back(kCountdown);
  ids.emplace_back(kFireAmbience);
  ids.emplace_back(kLuckyGlimmerAmbience);
  for (auto& key : BoardSoundKeys()) ids.push_back(std::move(key));
  return ids;
}

AudioClipPtr GeneratedSounds::Make(std::string_view id) {
  // These ids and the gem row also begin with "Sounds/", so they must be tested before the general
  // prefix, where GameSound has no recipe for them and would return null.
  if (id == kCountdown) return Countdown(id);
  if (id == kFireAmbience) return FireAmbience(id);
  if (id == kLuckyGlimmerAmbience) return LuckyGlimmerAmbience(id);
  constexpr std::string_view gemRow = "Sounds/GemClickInARow/";
  if (id.starts_with(gemRow)) {
    int index = 0;
    for (char c : id.substr(gemRow.size())) {
      if (c < '0' || c > '9') return nullptr;
      index = index * 10 + (c - '0');
      // Checked after every digit, so a long run of digits is rejected before the index can
      // overflow. "12" fails at its second digit.
      if (index >= kGemClickInARowCount) return nullptr;
    }
    // An id that ends right after the prefix has no index and gives null.
    return id.size() > gemRow.size() ? GemClickInARow(index, id) : nullptr;
  }
  if (id.starts_with("Sounds/")) return GameSound(id.substr(7), id);
  if (id.starts_with("Audio/")) return BoardSound(id);
  return nullptr;
}

void GeneratedSounds::AddAll(AudioClipBank& bank) {
  for (const auto& id : AllIds())
    if (auto clip = Make(id)) bank.Add(id, std::move(clip));
}

}  // namespace engine
