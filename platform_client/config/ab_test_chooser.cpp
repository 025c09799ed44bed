/*
 * Runs the A/B panel as a coroutine around a component. The coroutine creates an inactive node,
 * waits for the fetched configuration, hands it to the chooser and only then activates the node.
 * OnEnable sizes the choices and the panel from that configuration, Update draws it and records
 * clicks, and a closing button sets the result and the done flag that the coroutine polls.
 */
#include "platform_client/config/ab_test_chooser.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/runtime/exceptions.h"
#include "platform_client/key_value/coroutine_result_routine.h"

namespace {

engine::Coroutine ShowBody(AbTestConfigRoutine fetch) {
  auto node = engine::GameObject::Create(std::string(AbTestChooser::NODE_NAME));
  // Stays inactive until SetConfig has run, since OnEnable makes one choice per test and Update
  // indexes the choices by test.
  node->SetActive(false);
  auto gui = node->AddComponent<engine::DevGui>();
  auto chooser = node->AddComponent<AbTestChooser>();
  chooser->gui = gui;
  // Removes the panel however the routine ends.
  struct DestroyNode {
    engine::Ref<engine::GameObject> node;
    ~DestroyNode() {
      if (node && !node->IsDestroyed()) engine::Object::Destroy(node.Get());
    }
  } cleanup{node};

  while (fetch->MoveNext()) co_yield fetch->Current();
  AbTestConfig config = fetch->TypedCurrent();
  // Appended last, so index 0, the initial choice, is still the first fetched group if there is
  // one, and no test is left without a group.
  for (auto& test : config.ab_tests) test.groups.push_back(AbTestChooser::REFERENCE_GROUP());
  chooser->SetConfig(std::move(config));
  node->SetActive(true);
  while (!chooser->IsDone()) co_yield nullptr;
  std::optional<std::string> result = chooser->Result();
  co_yield engine::Value::Plain(std::move(result));
}

}  // namespace

const AbTestGroup& AbTestChooser::REFERENCE_GROUP() {
  static const AbTestGroup group{"reference", "-"};
  return group;
}

void AbTestChooser::OnEnable() {
  choices_.assign(config_.ab_tests.size(), 0);
  // One row per test and one for the buttons: three tests give 30 * 3 + 30 = 120.
  const float height = RowHeight * static_cast<float>(config_.ab_tests.size()) + RowHeight;
  const float left = static_cast<float>(engine::Screen::width() / 2) - PanelWidth / 2;
  const float top = static_cast<float>(engine::Screen::height() / 2) - height / 2;
  panel_ = engine::Rect(left, top, PanelWidth, height);
}

void AbTestChooser::Update() {
  if (!gui || done_) return;
  gui->Box(panel_);
  const float x = panel_.x, half = PanelWidth / 2;
  for (std::size_t i = 0; i < config_.ab_tests.size(); ++i) {
    const AbTest& test = config_.ab_tests[i];
    const float y = panel_.y + RowHeight * static_cast<float>(i);
    gui->Label({x + 8, y + 4, half - 12, RowHeight - 4}, test.name);
    if (test.groups.empty()) continue;
    std::size_t& choice = choices_[i];
    if (gui->Button({x + half, y + 2, half - 6, RowHeight - 4}, test.groups[choice].name))
      choice = (choice + 1) % test.groups.size();
  }
  const float y = panel_.y + RowHeight * static_cast<float>(config_.ab_tests.size());
  if (gui->Button({x + 6, y + 2, half - 9, RowHeight - 4}, "Ok")) {
    result_ = BuildAbString(config_, choices_);
    done_ = true;
  } else if (gui->Button({x + half + 3, y + 2, half - 9, RowHeight - 4}, "Use Default")) {
    result_.reset();
    done_ = true;
  }
}

// Tests at positions 0 and 3 with chosen keys "b" and "c" give four entries and the string "b--c".
// When two tests share a position, the later one wins.
std::string AbTestChooser::BuildAbString(const AbTestConfig& config, const std::vector<std::size_t>& choices) {
  // Starting at -1 makes the list empty when no position is valid.
  std::int32_t largest = -1;
  for (const auto& test : config.ab_tests)
    if (test.position >= 0 && test.position < MaxPosition) largest = std::max(largest, test.position);
  std::vector<std::string> keys(static_cast<std::size_t>(largest + 1), "-");
  for (std::size_t i = 0; i < config.ab_tests.size(); ++i) {
    const AbTest& test = config.ab_tests[i];
    if (test.position < 0 || test.position >= MaxPosition || test.groups.empty()) continue;
    // A missing choice counts as 0, and the modulo below keeps a too large one inside the groups.
    const std::size_t choice = i < choices.size() ? choices[i] : 0;
    keys[static_cast<std::size_t>(test.position)] = test.groups[choice % test.groups.size()].key;
  }
  std::string out;
  for (const auto& key : keys) out += key;
  return out;
}

AbStringRoutine AbTestChooser::Show(IVyxConfigService& service) {
  return std::make_shared<CoroutineResultRoutine<std::optional<std::string>>>(ShowBody(service.GetAbTestConfig()));
}
