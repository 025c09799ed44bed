#pragma once
// A material's named parameters (a dissolve amount, a tint). Our back-ends have no shaders:
// values are kept, so code can read back what it set, and passed to a property sink, which
// does nothing unless a back-end installs one that uses them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/color.h"

namespace engine {

class IMaterialPropertySink {
 public:
  virtual ~IMaterialPropertySink() = default;
  virtual void SetFloat(std::string_view material, std::string_view name, float value) = 0;
  virtual void SetColor(std::string_view material, std::string_view name, Color value) = 0;
};

class NullMaterialPropertySink final : public IMaterialPropertySink {
 public:
  void SetFloat(std::string_view, std::string_view, float) override {}
  void SetColor(std::string_view, std::string_view, Color) override {}
};

class Material {
 public:
  explicit Material(std::string name = "Default", std::shared_ptr<IMaterialPropertySink> sink = nullptr);

  const std::string& name() const { return name_; }
  void SetFloat(std::string_view property, float value);
  void SetColor(std::string_view property, Color value);
  // The value last set, or fallback.
  float GetFloat(std::string_view property, float fallback = 0.f) const;
  Color GetColor(std::string_view property, Color fallback = Color::white()) const;
  bool HasProperty(std::string_view property) const;

 private:
  std::string name_;
  std::shared_ptr<IMaterialPropertySink> sink_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
