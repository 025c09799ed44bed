#pragma once
// The blueprints of the loaded board scene by key ("Gem", the round's effects). Instance
// follows the most recently woken collection and is held weakly: once its object is
// destroyed there is none.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"

class BlueprintCollection : public engine::Copyable<BlueprintCollection> {
 public:
  struct BlueprintKeyValue {
    std::string Key;
    engine::Ref<engine::GameObject> Blueprint;
  };
  std::vector<BlueprintKeyValue> _availableBlueprints;  // set by the scene

  void Awake() override;

  bool HasKey(const std::string& key) const;
  // The first entry's blueprint, or an empty Ref.
  engine::Ref<engine::GameObject> GetObjectByKey(const std::string& key) const;
  // NullReferenceException when no collection lives.
  static engine::Ref<engine::GameObject> ObjectByKey(const std::string& key);
  static engine::Ref<BlueprintCollection> Instance();
  static void ResetForTests();
};

GAME_TYPE_NAME(BlueprintCollection, "BlueprintCollection")
