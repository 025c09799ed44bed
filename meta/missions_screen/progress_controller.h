/*
 * Holds the refs that the screen builder fills in; Configure then copies the markers into one
 * ordered list, which the update calls walk.
 */
#pragma once
// The mission points towards the special-mission round: five markers and "n/5".
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"

class ProgressController final : public engine::Component {
 public:
  // Must match the number of hook fields, since the builder loops to this count.
  static constexpr int Markers = 5;

  engine::Ref<engine::GameObject> _hook1Complete, _hook2Complete, _hook3Complete, _hook4Complete, _hook5Complete;
  engine::Ref<engine::Label> _missionProgressText;

  // The marker list, the five markers in order.
  void Configure();
  // The previous total is ignored; the new one alone decides what is shown.
  void UpdateProgress(int previousPoints, int points);
  void UpdateCompletedHooks(int points);
  void ResetProgress() { UpdateCompletedHooks(0); }
  const std::vector<engine::Ref<engine::GameObject>>& completedHooks() const { return _completedHooks; }

  // The private list is not visited, so a field changed through a visit reaches it only after
  // another Configure.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_hook1Complete", _hook1Complete);
    visit("_hook2Complete", _hook2Complete);
    visit("_hook3Complete", _hook3Complete);
    visit("_hook4Complete", _hook4Complete);
    visit("_hook5Complete", _hook5Complete);
    visit("_missionProgressText", _missionProgressText);
  }

 private:
  std::vector<engine::Ref<engine::GameObject>> _completedHooks;
};

GAME_TYPE_NAME(ProgressController, "ProgressController")
