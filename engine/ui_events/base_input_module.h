#pragma once
// The base of input modules: components beside the EventSystem that turn input into
// events. The event system picks the first module that wants to run and calls its Process
// once a frame, unless processedByCaller is set: then whoever owns the module calls
// Process itself (the board steps its module from the board clock).
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui_events/base_input.h"
#include "engine/ui_events/pointer_event_data.h"
#include "engine/ui_events/raycast_result.h"

namespace engine {

class EventSystem;

class BaseInputModule : public Component {
 public:
  // Where the module reads input; null reads the engine's.
  std::shared_ptr<BaseInput> inputOverride;
  bool processedByCaller = false;

  void OnEnable() override;
  void OnDisable() override;

  virtual void Process() = 0;
  virtual void UpdateModule() {}
  virtual bool IsModuleSupported() const { return true; }
  virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

  const BaseInput& input() const { return inputOverride ? *inputOverride : defaultInput_; }
  EventSystem* eventSystem() const;

  // The first hit with an object, or an empty result.
  static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
  // The nearest object that is an ancestor of (or is) both, or null.
  static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

 protected:
  // Sends exit to what the pointer leaves and enter to what it now is over, up to their
  // common ancestor.
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);

 private:
  BaseInput defaultInput_;
};

}  // namespace engine
