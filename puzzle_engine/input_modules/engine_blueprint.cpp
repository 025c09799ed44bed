/*
 * Registers the template that builds the board clock together with its input module, handing the
 * clock the captured preferences on each build.
 */
#include "puzzle_engine/input_modules/engine_blueprint.h"

#include "engine/ui/ui_builder.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/input_modules/event_stream_input_module_with_pinch_support.h"

namespace InputModules {

void RegisterEngineBlueprint(std::optional<EnginePrefs> prefs) {
  engine::RegisterUiTemplate(Engine::kBlueprint, Engine::kBlueprint, [prefs](engine::UiNode& root) {
    root.Tag("Injectable");  // the board injector finds the clock in the scene
    // Added before the clock, which looks for it on waking.
    root.Add<EventStreamInputModuleWithPinchSupport>();
    root.Add<Engine>().enginePrefs = prefs;
  });
}

}  // namespace InputModules
