/*
 * Turns textures into PNG bytes or files and PNG bytes back into textures, leaving compression to
 * SDL_image. Encoding wraps the texture's pixels in a surface and lets the library write through a
 * small SDL stream whose callbacks append to a vector. Decoding goes from the cheap checks to the
 * costly ones: signature, header and size limits, then a walk over the chunks, and only then does
 * the library see the data. Failures leave as the engine's exceptions, and SDL objects are
 * released on those paths too.
 */
#include "engine/render/png_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/crc32.h"
#include "engine/runtime/exceptions.h"

namespace engine {

namespace {

// The line ending and the 0x1A byte are part of the PNG signature so that a transfer in text mode,
// which alters them, is noticed at once.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Lets the throws in Encode and Decode leave without freeing surfaces by hand.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// PNG stores its integers most significant byte first: 00 00 02 01 reads as 513. Going byte by
// byte works at any alignment; the caller must make sure that four bytes are there.
std::uint32_t ReadBigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// An SDL stream that appends what is written to a byte vector.
struct VectorSink {
  // Borrowed: the vector has to outlive the stream that writes to it.
  std::vector<std::uint8_t>* out;
};

// SDL expects the number of whole items written, not bytes, so a full write answers count, and 0
// tells the encoder that the write failed.
size_t SinkWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  auto* sink = static_cast<VectorSink*>(ops->hidden.unknown.data1);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  try {  // nothing may unwind through the C encoder
    sink->out->insert(sink->out->end(), bytes, bytes + size * count);
  } catch (...) {
    return 0;
  }
  return count;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 SinkSize(SDL_RWops* ops) {
  return static_cast<Sint64>(static_cast<VectorSink*>(ops->hidden.unknown.data1)->out->size());
}
// The position is always the end of the vector, so asking for the current position and asking for
// the end give the same answer.
Sint64 SinkSeek(SDL_RWops* ops, Sint64 offset, int whence) {
  // Only "where am I" is meaningful for an append-only sink.
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return SinkSize(ops);
  return -1;
}
// Frees the stream object alone; the sink and its vector belong to Encode.
int SinkClose(SDL_RWops* ops) {
  SDL_FreeRW(ops);
  return 0;
}

// Walks the chunks from the header to IEND and answers the length of the PNG. Every chunk
// must lie wholly within the data and pass its CRC: the decoder underneath loops forever on
// some chunks cut short at the end of the data, so it only ever sees whole, checked files.
std::size_t CheckedLength(std::span<const std::uint8_t> bytes) {
  // The signature must have been checked before, so at least 8 bytes exist. As pos never passes
  // the size, the subtractions below cannot wrap.
  std::size_t pos = sizeof kSignature;
  bool first = true;
  bool sawData = false;
  for (;;) {
    // A chunk takes at least 12 bytes: 4 of length, 4 of type and 4 of CRC around its data.
    if (bytes.size() - pos < 12) throw FormatException("The PNG image is cut short.");
    const std::uint32_t length = ReadBigEndian(bytes.data() + pos);
    // The length is compared with what is left instead of being added to pos, so a huge value
    // cannot overflow its way past the check.
    if (length > 0x7FFFFFFFu || bytes.size() - pos - 12 < length) throw FormatException("The PNG image is cut short.");
    const std::uint8_t* type = bytes.data() + pos + 4;
    const std::uint32_t crc = ReadBigEndian(type + 4 + length);
    // The CRC covers the type and the data but not the length field, hence length + 4 bytes
    // starting at the type.
    if (Crc32(std::span<const std::uint8_t>(type, length + 4)) != crc)
      throw FormatException("The PNG image is damaged (a chunk fails its check).");
    if (first && std::memcmp(type, "IHDR", 4) != 0) throw FormatException("The PNG image has no valid header.");
    first = false;
    if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
    // For the 13-byte header pos goes from 8 to 33, where the next chunk starts.
    pos += 12 + length;
    if (std::memcmp(type, "IEND", 4) == 0) break;
  }
  if (!sawData) throw FormatException("The PNG image has no image data.");
  return pos;
}

}  // namespace

bool PngCodec::HasSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::vector<std::uint8_t> PngCodec::Encode(const Texture& texture) {
  if (texture.empty()) throw InvalidOperationException("An empty texture cannot be written as PNG.");
  // SDL wants a mutable pointer but only reads from it here.
  void* pixels = const_cast<Color32*>(texture.pixels().data());
  // The surface borrows the texture's pixels without copying them, so the texture must stay alive
  // and unchanged until the surface is gone.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, texture.width(), texture.height(), 32,
                                                        texture.pitch(), SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw IOException(std::string("The PNG image could not be prepared: ") + SDL_GetError());

  std::vector<std::uint8_t> out;
  // A first guess of a quarter of the raw size plus 1 KiB: 100 rows with a pitch of 400 reserve
  // 11024 bytes. The vector still grows if the image needs more.
  out.reserve(static_cast<std::size_t>(texture.pitch()) * static_cast<std::size_t>(texture.height()) / 4 + 1024);
  VectorSink sink{&out};
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) throw IOException(std::string("The PNG image could not be prepared: ") + SDL_GetError());
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->size = SinkSize;
  ops->seek = SinkSeek;
  ops->read = SinkRead;
  ops->write = SinkWrite;
  ops->close = SinkClose;
  ops->hidden.unknown.data1 = &sink;
  const int failed = IMG_SavePNG_RW(surface.get(), ops, 1);  // frees ops
  // The signature test also catches an encoder that reports success without having written an
  // image.
  if (failed != 0 || !HasSignature(out))
    throw IOException(std::string("The PNG image could not be encoded: ") + SDL_GetError());
  return out;
}

Texture PngCodec::Decode(std::span<const std::uint8_t> bytes) {
  if (!HasSignature(bytes)) throw FormatException("The data is not a PNG image.");
  // The first chunk must be the 13-byte header; check its size before anything allocates.
  if (bytes.size() < 33 || ReadBigEndian(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    throw FormatException("The PNG image has no valid header.");
  // Width and height are the first two fields of the header data, which starts at 16: 8 bytes of
  // signature, 4 of length and 4 of type.
  const std::uint32_t width = ReadBigEndian(bytes.data() + 16);
  const std::uint32_t height = ReadBigEndian(bytes.data() + 20);
  if (width == 0 || height == 0) throw FormatException("The PNG image has no pixels.");
  // The product is formed in 64 bits, since two 32-bit sides could overflow a narrower one.
  if (width > static_cast<std::uint32_t>(Texture::kMaxSide) || height > static_cast<std::uint32_t>(Texture::kMaxSide) ||
      static_cast<std::int64_t>(width) * height > Texture::kMaxPixels)
    throw FormatException("The PNG image is too large (" + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels).");
  // SDL's memory stream takes its size as an int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw FormatException("The PNG data is too large.");
  const std::size_t length = CheckedLength(bytes);  // anything after IEND is ignored

  // The stream reads straight from bytes without a copy, so it is closed before this call returns.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(length));
  if (!source) throw FormatException(std::string("The PNG image could not be read: ") + SDL_GetError());
  SurfacePtr decoded(IMG_LoadPNG_RW(source));
  SDL_RWclose(source);
  if (!decoded) throw FormatException(std::string("The PNG image could not be decoded: ") + IMG_GetError());
  // Palette, grey and 16-bit images all become four bytes per pixel here, in the order r, g, b, a
  // that the copy below relies on.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) throw FormatException(std::string("The PNG image could not be converted: ") + SDL_GetError());
  if (rgba->w != static_cast<int>(width) || rgba->h != static_cast<int>(height))
    throw FormatException("The PNG image does not match its header.");

  Texture texture(rgba->w, rgba->h);
  const bool locked = SDL_MUSTLOCK(rgba.get());
  if (locked && SDL_LockSurface(rgba.get()) != 0)
    throw FormatException(std::string("The PNG image could not be read: ") + SDL_GetError());
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  auto* dst = reinterpret_cast<std::uint8_t*>(texture.pixels().data());
  // Copied row by row because SDL may pad its rows, so the two pitches can differ.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.pitch()),
                src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                static_cast<std::size_t>(texture.pitch()));
  if (locked) SDL_UnlockSurface(rgba.get());
  return texture;
}

// Encoding comes first, so a texture that cannot be encoded leaves the disk untouched.
void PngCodec::Write(const Texture& texture, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = Encode(texture);
  // Written beside the target and moved over it, so a reader never sees half an image.
  std::filesystem::path partial = path;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) throw IOException("Could not open '" + partial.string() + "' to write the PNG image.");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a disk that fills up at the last moment still shows in the
    // state tested next.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      throw IOException("Could not write the PNG image to '" + partial.string() + "'.");
    }
  }
  std::error_code error;
  // The overload with an error code does not throw, which leaves room to remove the partial file
  // before reporting.
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw IOException("Could not write the PNG image to '" + path.string() + "': " + error.message());
  }
}

}  // namespace engine
