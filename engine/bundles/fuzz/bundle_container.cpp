// Downloaded and cached bundle files are untrusted: reading one must end in a bundle whose
// entries all lie inside it, or in the format error, never a crash or an overread.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  try {
    auto index = engine::BundleIndex::Read(bytes);
    for (const auto& entry : index.entries) {
      auto part = index.Bytes(bytes, entry);
      if (part.data() < data || part.data() + part.size() > data + size) std::abort();
    }
    auto bundle = engine::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    for (const auto& name : bundle->GetAllAssetNames()) (void)bundle->LoadAsset(name);
    bundle->Unload(true);
  } catch (const engine::BundleFormatException&) {
  }
  return 0;
}
