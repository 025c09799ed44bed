#include "shell/helpers/sprite_database.h"

#include "engine/core/ref.h"

namespace {
// Process-wide, as callers reach the sprites statically; the last one made wins.
engine::Ref<SpriteDatabase>& CurrentInstance() {
  static engine::Ref<SpriteDatabase> instance;
  return instance;
}
}  // namespace

void SpriteDatabase::Awake() {
  CurrentInstance() = engine::Ref<SpriteDatabase>(std::static_pointer_cast<SpriteDatabase>(shared_from_this()));
}

SpriteDatabase* SpriteDatabase::Instance() { return CurrentInstance().Get(); }
