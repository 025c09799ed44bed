/*
 * Carries one colour, which Describe maps to the JSON key "color"; None stands until a colour is
 * given.
 */
#pragma once
// The colour-replacer feature's setting.
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/level/entity_color.h"

class ColorReplacerConfig {
 public:
  EntityColor color = EntityColor::None;

  ColorReplacerConfig() = default;
  explicit ColorReplacerConfig(EntityColor c) : color(c) {}
  // The copy is independent: changing its colour leaves this object as it was.
  std::shared_ptr<ColorReplacerConfig> Clone() const { return std::make_shared<ColorReplacerConfig>(color); }

  static void Describe(JsonFields<ColorReplacerConfig>& f) { f.Field("color", &ColorReplacerConfig::color); }
};

GAME_TYPE_NAME(ColorReplacerConfig, "ColorReplacerConfig")
