#pragma once
// The developer overlay that picks A/B groups by hand: a panel centred on the screen with
// one row per test (its name and a button naming the chosen group, which moves to the
// next group and from the last back to the first) and a row with "Ok" and "Use Default".
// Show runs it: the A/B configuration is fetched, every test gets the reference group
// ("-"), and the routine ends with the chosen A/B string, or none for "Use Default", for
// the caller to hand to ForceAbTests.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/dev_gui/dev_gui.h"
#include "foundation/routines/typed_routine.h"
#include "platform_client/config/ab_test_config.h"
#include "platform_client/config/i_vyx_config_service.h"

using AbStringRoutine = TypedRoutinePtr<std::optional<std::string>>;

class AbTestChooser final : public engine::Component {
 public:
  static constexpr std::string_view NODE_NAME = "AbTestChooser";
  static constexpr float PanelWidth = 400.f;
  static constexpr float RowHeight = 30.f;
  // Tests at positions outside [0, MaxPosition) are left out of the string: a position
  // from the server must not size it without bound.
  static constexpr std::int32_t MaxPosition = 256;
  static const AbTestGroup& REFERENCE_GROUP();

  // The configuration the panel shows (reference groups already appended).
  void SetConfig(AbTestConfig config) { config_ = std::move(config); }
  const AbTestConfig& Config() const { return config_; }
  const std::vector<std::size_t>& Choices() const { return choices_; }
  const engine::Rect& Panel() const { return panel_; }
  bool IsDone() const { return done_; }
  const std::optional<std::string>& Result() const { return result_; }

  void OnEnable() override;
  void Update() override;

  // The positional string of the chosen keys: "-" wherever no test chose.
  static std::string BuildAbString(const AbTestConfig& config, const std::vector<std::size_t>& choices);
  static AbStringRoutine Show(IVyxConfigService& service);

  engine::Ref<engine::DevGui> gui;

 private:
  AbTestConfig config_;
  std::vector<std::size_t> choices_;
  engine::Rect panel_;
  bool done_ = false;
  std::optional<std::string> result_;
};
