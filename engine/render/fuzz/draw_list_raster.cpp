// Geometry reaching the rasterizer can be anything a bug or bad data makes of it (NaN and
// infinite positions, huge texture coordinates, clips inside out): every list must draw
// without crashing or writing outside the target.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/texture.h"
#include "engine/runtime/exceptions.h"

namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool more() const { return at < size; }
  std::uint8_t Byte() { return at < size ? data[at++] : 0; }
  float Float() {
    const std::uint8_t kind = Byte();
    if (kind < 200) return static_cast<float>(kind) - 20.f + static_cast<float>(Byte()) / 256.f;  // mostly on the target
    float f = 0.f;
    std::uint8_t bytes[4] = {Byte(), Byte(), Byte(), Byte()};
    std::memcpy(&f, bytes, sizeof f);  // anything, NaN and infinities included
    return f;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::SoftwareRasterizer* rasterizer = new engine::SoftwareRasterizer(2);
  Reader in{data, size};
  engine::Texture texture(5, 3, engine::Color32{200, 100, 50, 128});
  texture.filterMode = (in.Byte() & 1) ? engine::FilterMode::Point : engine::FilterMode::Bilinear;
  engine::DrawList list;
  list.Reset(64 + in.Byte() % 200, 64 + in.Byte() % 200);  // some large enough for bands
  int depth = 0;
  while (in.more()) {
    const std::uint8_t op = in.Byte() % 6;
    const engine::Texture* t = (in.Byte() & 1) ? &texture : nullptr;
    const engine::Color tint(in.Float(), in.Float(), in.Float(), in.Float());
    if (op == 0) {
      const engine::Vector2 corners[4] = {{in.Float(), in.Float()}, {in.Float(), in.Float()}, {in.Float(), in.Float()},
                                          {in.Float(), in.Float()}};
      list.AddQuad(t, corners, engine::UvRect{in.Float(), in.Float(), in.Float(), in.Float()}, tint);
    } else if (op == 1) {
      engine::DrawVertex v[3];
      for (auto& x : v) x = {in.Float(), in.Float(), {in.Byte(), in.Byte(), in.Byte(), in.Byte()}, in.Float(), in.Float()};
      const std::uint32_t i[3] = {0, 1, 2};
      list.AddTriangles(t, v, i);
    } else if (op == 2) {
      list.PushClip({in.Float(), in.Float(), in.Float(), in.Float()});
      ++depth;
    } else if (op == 3 && depth > 0) {
      list.PopClip();
      --depth;
    } else if (op == 4) {
      list.Clear({in.Byte() - 20, in.Byte() - 20, in.Byte(), in.Byte()}, {in.Byte(), in.Byte(), in.Byte(), in.Byte()});
    } else if (op == 5) {
      list.SetBlend((in.Byte() & 1) ? engine::BlendMode::Additive : engine::BlendMode::Alpha);
    }
  }
  engine::Texture target;
  rasterizer->Draw(list, target);
  return 0;
}
