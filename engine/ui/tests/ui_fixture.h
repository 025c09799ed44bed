#pragma once
// A world with a 720 x 1280 screen, an event system fed by the input injector, and an
// overlay canvas to put widgets on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_world.h"
#include "engine/ui_events/event_system.h"
#include "engine/ui_events/standalone_input_module.h"

namespace engine::ui_test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::SetSize(720, 1280);
    auto es = GameObject::Create("EventSystem");
    system = es->AddComponent<EventSystem>().Get();
    module = es->AddComponent<StandaloneInputModule>().Get();
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>().Get();
    RectOf(*canvasObject);
    canvasObject->AddComponent<GraphicRaycaster>();
  }

  // A child with a rect transform at a fixed size, centred at pos from the parent's centre.
  GameObject& Box(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, bool image = true) {
    auto go = GameObject::Create(name);
    go->SetParent(&parent, false);
    RectTransform& rt = RectOf(*go);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    if (image) go->AddComponent<Image>();
    return *go;
  }
  GameObject& Box(const std::string& name, Vector2 pos, Vector2 size, bool image = true) {
    return Box(name, *canvasObject, pos, size, image);
  }
  // The screen point of an offset from the screen's centre (the canvas's centre).
  static Vector2 At(Vector2 fromCentre) { return {360.f + fromCentre.x, 640.f + fromCentre.y}; }

  std::vector<std::string> log;  // before the world: teardown events may still write to it
  TestWorld world;
  InputInjector input{world.stepper()};
  EventSystem* system = nullptr;
  StandaloneInputModule* module = nullptr;
  Ref<GameObject> canvasObject;
  Canvas* canvas = nullptr;
};

}  // namespace engine::ui_test
