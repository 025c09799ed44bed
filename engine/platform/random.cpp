/*
 * Draws numbers from four 32-bit words of xorshift state. NextUInt is the one step that advances
 * them, and the other draws scale its result, so an equal seed or restored state repeats the same
 * sequence.
 */
#include "engine/platform/random.h"

#include <random>

#include "engine/runtime/exceptions.h"

namespace engine {

Random& Random::Shared() {
  static Random shared = [] {
    std::random_device device;
    return Random(static_cast<std::int32_t>(device()));
  }();
  return shared;
}

void Random::InitState(std::int32_t seed) {
  s_[0] = static_cast<std::uint32_t>(seed);
  // The product wraps at 32 bits. A zero word is followed by 1, so no seed gives the all-zero
  // state.
  for (int i = 1; i < 4; ++i) s_[i] = s_[i - 1] * 1812433253u + 1u;
}

Random::StateBytes Random::GetState() const {
  StateBytes out{};
  for (int w = 0; w < 4; ++w)
    for (int b = 0; b < 4; ++b) out[w * 4 + b] = static_cast<std::uint8_t>(s_[w] >> (8 * b));
  return out;
}

void Random::SetState(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != StateSize)
    throw ArgumentException("A random state has exactly 16 bytes, not " + std::to_string(bytes.size()) + ".", "bytes");
  std::array<std::uint32_t, 4> s{};
  for (int w = 0; w < 4; ++w)
    for (int b = 0; b < 4; ++b) s[w] |= static_cast<std::uint32_t>(bytes[w * 4 + b]) << (8 * b);
  // From all zeros NextUInt would return zero forever. The check runs on a local copy, so a
  // refused state leaves the generator unchanged.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) throw ArgumentException("A random state must not be all zero.", "bytes");
  s_ = s;
}

std::uint32_t Random::NextUInt() {
  std::uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

std::int32_t Random::Range(std::int32_t min, std::int32_t maxExclusive) {
  // Widened because the full int range spans 4294967295. An empty or reversed range returns min
  // without drawing.
  std::int64_t n = static_cast<std::int64_t>(maxExclusive) - min;
  if (n <= 0) return min;
  std::uint64_t r = NextUInt() % static_cast<std::uint64_t>(n);
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(r));
}

// Keeps 23 bits, 0 to 8388607, so both 0 and 1 can come out.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float maxInclusive) {
  double t = value();
  return static_cast<float>(static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t);
}

}  // namespace engine
