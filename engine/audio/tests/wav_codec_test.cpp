/*
 * Checks WavCodec against clips built in memory: encoding and decoding must agree, and damaged
 * copies of a good file must throw. The second test patches header bytes at fixed offsets, so it
 * holds only while Encode writes the plain 44-byte header.
 */
#include "engine/audio/wav_codec.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_format.h"
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

TEST(WavCodec, a_clip_round_trips_to_the_nearest_16_bit_step) {
  auto clip = AudioClip::FromStereo("tone", {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.25f});
  auto bytes = WavCodec::Encode(*clip);
  EXPECT_EQ(bytes.size(), 44u + 12u);
  auto back = WavCodec::Decode("tone", bytes);
  ASSERT_EQ(back->frames(), 3);
  for (std::size_t i = 0; i < clip->samples().size(); ++i)
    EXPECT_NEAR(back->samples()[i], clip->samples()[i], 1.f / 32767.f);
  EXPECT_EQ(WavCodec::Encode(*back), bytes) << "a decoded clip encodes to the same bytes";
}

TEST(WavCodec, mono_files_play_on_both_sides_and_bad_files_are_refused) {
  auto stereo = WavCodec::Encode(*AudioClip::FromStereo("x", {0.5f, 0.5f}));
  auto mono = stereo;
  mono[22] = 1;  // channels
  mono[32] = 2;  // block align
  mono[40] = 4;  // data bytes: two mono frames
  auto clip = WavCodec::Decode("m", mono);
  EXPECT_EQ(clip->frames(), 2);

  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  // Each case spoils one field: 0xFF at byte 41 turns the data size 4 into 0xFF04, far beyond the
  // file.
  const Case cases[] = {{"magic", 0, 'X'},       {"format", 20, 3},    {"bits", 34, 8},
                        {"rate", 24, 0x22},      {"channels", 22, 3},  {"data past the end", 41, 0xFF},
                        {"chunk past the end", 17, 0xFF}};
  for (const auto& c : cases) {
    auto bad = stereo;
    bad[c.at] = c.value;
    EXPECT_THROW(WavCodec::Decode("b", bad), FormatException) << c.what;
  }
  // Prefixes fail by length: below 12 the header, 12 to 19 and 36 to 43 a missing chunk, 20 to 35
  // a cut format chunk.
  for (std::size_t n = 0; n < 44; ++n)
    EXPECT_THROW(WavCodec::Decode("t", std::span(stereo).first(n)), FormatException) << n;
}

}  // namespace
}  // namespace engine
