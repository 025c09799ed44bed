#pragma once
// The configuration service's test rig: the platform rig with VYX set up on its sender
// and sign-in, and a resources folder of its own holding the defaults
// {"a":{"x":1},"b":[2]} under the hash "bundled-1".
#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "platform_client/authentication/vyx.h"
#include "platform_client/config/vyx_config_service.h"
#include "platform_client/key_value/tests/platform_rig.h"

class ConfigRig : public PlatformRig {
 public:
  static constexpr const char* kDefaults = R"({"a":{"x":1},"b":[2]})";
  static constexpr const char* kVersion = "1.2";

  ConfigRig() {
    resources = std::filesystem::path(root.Path()) / "resources";
    WriteResource("a.json", R"({"x":1})");
    WriteResource("b.json", "[2]");
    WriteResource("content_hash.txt", "bundled-1");
    engine::Resources::SetRoot(resources);
    VYX::Init(sender, authentication);
  }
  ~ConfigRig() { VYX::Dispose(); }

  void WriteResource(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(resources / "VyxConfigService");
    std::ofstream(resources / "VyxConfigService" / name, std::ios::binary) << text;
  }
  std::unique_ptr<VyxConfigService> Service(std::string publicKey = platform_testing::PlatformServer::ConfigPublicKey()) {
    return std::make_unique<VyxConfigService>(sender, server.options().gameId, "tracking-7", kVersion,
                                              std::move(publicKey));
  }
  std::string PersistedPath() const {
    return Loom3D::Paths::ApplicationDataPath() + "/vyx-configs-" + kVersion + ".json";
  }
  bool Persisted() const { return std::filesystem::exists(PersistedPath()); }

  std::filesystem::path resources;
};
