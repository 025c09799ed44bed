#pragma once
// A text or raw-bytes asset loaded from a bundle (settings, level data, sounds). Unloading
// its bundle with its loaded objects destroys it: it is then empty and no longer alive.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::span<const std::uint8_t> bytes)
      : name_(std::move(name)), bytes_(bytes.begin(), bytes.end()) {}

  const std::string& name() const { return name_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::string_view text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

  bool IsAlive() const { return alive_; }
  void Destroy() {
    alive_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
  }

 private:
  std::string name_;
  std::vector<std::uint8_t> bytes_;
  bool alive_ = true;
};

}  // namespace engine
