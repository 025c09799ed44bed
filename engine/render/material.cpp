/*
 * Keeps named floats and colours in two separate lists and reports each value to a property sink.
 * A setter stores first and then calls the sink with the material's name, while getters read only
 * the stored lists. Names are matched exactly by a linear search, and setting a name again
 * overwrites its entry.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
T* Find(std::vector<std::pair<std::string, T>>& values, std::string_view name) {
  for (auto& [key, value] : values)
    if (key == name) return &value;
  return nullptr;
}

template <class T>
const T* Find(const std::vector<std::pair<std::string, T>>& values, std::string_view name) {
  for (const auto& [key, value] : values)
    if (key == name) return &value;
  return nullptr;
}

}  // namespace

// A null sink is replaced by one that does nothing, so the setters can call sink_ without a check.
Material::Material(std::string name, std::shared_ptr<IMaterialPropertySink> sink)
    : name_(std::move(name)), sink_(sink ? std::move(sink) : std::make_shared<NullMaterialPropertySink>()) {}

void Material::SetFloat(std::string_view property, float value) {
  if (float* at = Find(floats_, property))
    *at = value;
  else
    floats_.emplace_back(std::string(property), value);
  sink_->SetFloat(name_, property, value);
}

void Material::SetColor(std::string_view property, Color value) {
  if (Color* at = Find(colors_, property))
    *at = value;
  else
    colors_.emplace_back(std::string(property), value);
  sink_->SetColor(name_, property, value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
  const float* at = Find(floats_, property);
  return at ? *at : fallback;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
  const Color* at = Find(colors_, property);
  return at ? *at : fallback;
}

bool Material::HasProperty(std::string_view property) const {
  // The two lists are independent, so one name may hold both a float and a colour.
  return Find(floats_, property) || Find(colors_, property);
}

}  // namespace engine
