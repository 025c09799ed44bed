#pragma once
// The engine's random generator. Its algorithms are part of the replay files, so they
// are fixed here and must never change:
//
// State: four unsigned 32-bit words s0..s3, never all zero.
// InitState(seed): s0 = seed (as unsigned), s1 = s0 * 1812433253 + 1,
//   s2 = s1 * 1812433253 + 1, s3 = s2 * 1812433253 + 1 (all modulo 2^32).
// Next (xorshift128): t = s0 ^ (s0 << 11); s0 = s1; s1 = s2; s2 = s3;
//   s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8); the draw is the new s3.
// Range(min, maxExclusive): n = maxExclusive - min computed in 64 bits; n <= 0 makes no
//   draw and returns min; otherwise min + (Next() mod n).
// value: (Next() & 0x7FFFFF) / 8388607, a float in [0, 1], both ends included.
// Range(min, maxInclusive) for floats: one value draw t; min + (max - min) * t, computed
//   in double and rounded to float once.
// State bytes: s0, s1, s2, s3, each little-endian, 16 bytes in all.
//
// The shared instance is the one the board and the game draw from (on the main thread);
// it is not locked. Anything that is not a board decision uses its own instance.
#include <array>
#include <cstdint>
#include <span>

namespace engine {

class Random {
 public:
  static constexpr std::size_t StateSize = 16;
  using StateBytes = std::array<std::uint8_t, StateSize>;

  // A generator seeded with InitState(seed).
  explicit Random(std::int32_t seed = 0) { InitState(seed); }

  // The process-wide generator, seeded once from the system's entropy source.
  static Random& Shared();

  void InitState(std::int32_t seed);
  StateBytes GetState() const;
  // Fails with ArgumentException for a state that is not 16 bytes or is all zero.
  void SetState(std::span<const std::uint8_t> bytes);

  std::uint32_t NextUInt();
  std::int32_t Range(std::int32_t min, std::int32_t maxExclusive);
  float Range(float min, float maxInclusive);
  float value();

  bool operator==(const Random& o) const { return s_ == o.s_; }

 private:
  std::array<std::uint32_t, 4> s_{};
};

}  // namespace engine
