#pragma once
// The screens of later subsystems that the main menu opens, as plain modals under their
// real scene names: a title, a line of detail and a close button, until their own
// subsystems build them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/injection/inject.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/settings_screen/settings_root.h"

class PlaceholderModalRoot : public ModalSceneRoot {
 public:
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _detailText;

  void SetDetail(const std::string& text) {
    if (_detailText) _detailText->text = text;
  }
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_titleText", _titleText);
    visit("_detailText", _detailText);
  }
};

#define GAME_PLACEHOLDER_ROOT(Name)              \
  class Name final : public PlaceholderModalRoot { \
    GAME_SCENE_ROOT(Name)                          \
  };                                               \
  GAME_TYPE_NAME(Name, #Name)


