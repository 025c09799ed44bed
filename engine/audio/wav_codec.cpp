/*
 * Turns clips into RIFF WAVE bytes and back, least significant byte first. Encode writes a fixed
 * 44-byte header and then the samples, converting floats to 16 bits. Decode walks the chunks in
 * whatever order they come, remembers the channel count and the data span, and builds the clip
 * only after the walk, when both are known.
 */
#include "engine/audio/wav_codec.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/audio_format.h"
#include "engine/runtime/exceptions.h"

namespace engine {

namespace {
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Goes from the highest byte down, so 34 12 reads as 0x1234. Nothing here checks the range; Decode
// does so before each call.
std::uint32_t Read(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width; i-- > 0;) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
  return v;
}
bool TagAt(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}
[[noreturn]] void Fail(const std::string& why) { throw FormatException("Not a usable WAV file: " + why); }
}  // namespace

std::vector<std::uint8_t> WavCodec::Encode(const AudioClip& clip) {
  // Sample count times two: six float samples are 24 bytes, and 24 / 4 * 2 = 12 in the file.
  const auto dataBytes = static_cast<std::uint32_t>(clip.bytes() / (clip.sixteenBit() ? 2 : 4) * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file, hence 36 and not 44.
  Put(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  const auto channels = static_cast<std::uint32_t>(clip.channels());
  Put(out, channels, 2);
  Put(out, kAudioSampleRate, 4);
  Put(out, kAudioSampleRate * channels * 2, 4);
  Put(out, channels * 2, 2);
  Put(out, 16, 2);
  PutTag(out, "data");
  Put(out, dataBytes, 4);
  for (std::int16_t v : clip.pcm()) Put(out, static_cast<std::uint16_t>(v), 2);
  for (float s : clip.floats()) {
    // Without the clamp a sample beyond 1 would leave the 16-bit range. 0.5 becomes 16383.5 and
    // rounds to 16384.
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    Put(out, static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

AudioClipPtr WavCodec::Decode(std::string name, std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) Fail("no RIFF WAVE header");
  std::optional<int> channels;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = Read(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the buffer, so this subtraction cannot wrap.
    if (size > bytes.size() - body) Fail("a chunk runs past the end");
    if (TagAt(bytes, at, "fmt ")) {
      if (size < 16) Fail("short format chunk");
      const auto format = Read(bytes, body, 2), count = Read(bytes, body + 2, 2), rate = Read(bytes, body + 4, 4);
      const auto align = Read(bytes, body + 12, 2), bits = Read(bytes, body + 14, 2);
      if (format != 1 || bits != 16 || (count != 1 && count != 2) || align != count * 2)
        Fail("only 16-bit PCM with one or two channels");
      if (rate != static_cast<std::uint32_t>(kAudioSampleRate)) Fail("sample rate " + std::to_string(rate));
      channels = static_cast<int>(count);
    } else if (TagAt(bytes, at, "data")) {
      data = bytes.subspan(body, size);
      haveData = true;
    }
    // A chunk of 5 bytes takes 6. If the last pad byte is absent, at lands one past the end and
    // the loop stops.
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  if (!channels || !haveData) Fail("missing format or data chunk");
  // Six bytes of stereo leave 6 % 4 = 2 and are refused; an empty data chunk passes with no
  // samples.
  if (data.size() % static_cast<std::size_t>(*channels * 2) != 0) Fail("data is not whole frames");
  std::vector<std::int16_t> samples(data.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(Read(data, 2 * i, 2));
  return AudioClip::FromPcm16(std::move(name), std::move(samples), *channels);
}

}  // namespace engine
