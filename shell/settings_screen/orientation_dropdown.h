#pragma once
// The settings screen's orientation choice: portrait or landscape, each under the localized
// text of its name.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/dropdown.h"

class OrientationDropdown final : public engine::Copyable<OrientationDropdown> {
 public:
  enum class Orientation : int { portrait = 0, landscape = 1 };
  static const std::vector<Orientation>& supportedOrientations();

  engine::Ref<engine::Dropdown> dropdown;  // on the same object

  // Fills the list and selects the initial orientation without calling back.
  void Configure(Orientation initial, std::function<void(Orientation)> callback);

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("dropdown", dropdown); }

 private:
  std::vector<Orientation> orientations_;
  engine::OwnedSubscription changed_;
};

GAME_TYPE_NAME(OrientationDropdown, "OrientationDropdown")
