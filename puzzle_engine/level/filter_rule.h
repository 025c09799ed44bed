/*
 * Stores one constraint as plain data: a layer, a kind of test, the entity type names it concerns
 * and an optional replacement. It checks nothing itself.
 */
#pragma once
// A painting constraint of a level-editor brush, evaluated by the level editor.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/enum_table.h"
#include "puzzle_engine/level/layer.h"

class FilterRule {
 public:
  enum class Type : std::int32_t { Allowed = 0, NotAllowed = 1, IsEmpty = 2 };

  Layer layer = Layer::Field;
  Type filterType = Type::Allowed;
  std::vector<std::string> entityTypes;
  std::optional<std::string> replaceWith;  // cell text of the replacement; none removes

  // Starts as Allowed on the Field layer with an empty type list and no replacement.
  FilterRule() = default;
  FilterRule(Layer l, std::optional<std::string> replacement, Type type = Type::Allowed,
             std::vector<std::string> types = {})
      : layer(l), filterType(type), entityTypes(std::move(types)), replaceWith(std::move(replacement)) {}

  // The replacement has no default, so a caller that wants removal must pass std::nullopt; an
  // empty string would count as a replacement.
  static std::shared_ptr<FilterRule> Create(Layer l, std::optional<std::string> replacement, Type type = Type::Allowed,
                                            std::vector<std::string> types = {}) {
    return std::make_shared<FilterRule>(l, std::move(replacement), type, std::move(types));
  }
};

GAME_ENUM(FilterRule::Type, GAME_ENUM_VALUE(Allowed), GAME_ENUM_VALUE(NotAllowed), GAME_ENUM_VALUE(IsEmpty))
