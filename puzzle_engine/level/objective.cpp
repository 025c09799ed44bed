/*
 * Builds the copy, text form, hash and icon of a level goal. The text form also yields the icon's
 * asset id. The icon comes from the ObjectiveSpriteSource that the injector supplies, first as an
 * asset, then from a view, and is kept in the object.
 */
#include "puzzle_engine/level/objective.h"

#include <algorithm>

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/objective_sprite_source.h"
#include "puzzle_engine/level/record_skipped.h"
#include "puzzle_engine/level/text_hash.h"

std::shared_ptr<Objective> Objective::CopyOf(const Objective& other) {
  auto copy = std::make_shared<Objective>();
  copy->type = other.type;
  copy->targetAmount = other.targetAmount;
  copy->autoAmount = other.autoAmount;
  copy->color = other.color;
  return copy;
}

std::string Objective::ToString(const std::string& separator) const {
  if (color == EntityColor::None) return type;
  return engine::EnumToString(color) + separator + type;
}

// Hashes the same two fields that Equals compares, so equal objectives hash alike. The product is
// unsigned because signed overflow would be undefined.
std::int32_t Objective::GetHashCode() const {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(TextHash(type)) * 397u) ^
         static_cast<std::int32_t>(color);
}

void Objective::Describe(JsonFields<Objective>& f) {
  f.Field("type", &Objective::type)
      .Field("targetAmount", &Objective::targetAmount)
      .Field("autoAmount", &Objective::autoAmount)
      .Field("color", &Objective::color)
      .Field("currentAmount", &Objective::currentAmount, RecordSkipped{})
      .Field("currentAmountVisual", &Objective::currentAmountVisual, RecordSkipped{});
}

std::shared_ptr<const engine::Sprite> Objective::GetSprite(const std::shared_ptr<Entity>& entity) {
  // Once a sprite is found it stays, so a later call with another entity, or after a colour
  // change, still returns the first one.
  if (!sprite_) sprite_ = FetchSprite(entity);
  return sprite_;
}

std::shared_ptr<const engine::Sprite> Objective::FetchSprite(const std::shared_ptr<Entity>& entity) const {
  auto source = Injector::Get<ObjectiveSpriteSource>();
  if (!source) return {};
  if (auto sprite = source->AssetSprite(*this)) return sprite;
  return source->ViewSprite(*this, entity);
}

std::string Objective::SpriteAssetId() const {
  std::string text = ToString();
  std::replace(text.begin(), text.end(), ' ', '_');
  return "Objective/" + text;
}
