/*
 * Tests building UI from code: screens and templates are registered under a name with a function
 * that builds them, and CheckScreens reports each reference a component lists but its builder left
 * unset. PopupRoot is the component the builders bind or leave unbound on purpose. Further tests
 * check that a copied template refers to its own children and that placement calls give the
 * expected corners.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/sample_screen.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui_events/event_system.h"

namespace engine {
namespace {

// A screen's root component with the references its screen must set.
class PopupRoot final : public Copyable<PopupRoot> {
 public:
  Ref<Label> title;
  Ref<Button> okButton;
  // The names passed here are the ones that appear in a problem's message, and an unbound field is
  // reported only if it is visited.
  void VisitReferences(ReferenceVisitor& visit) override {
    visit("title", title);
    visit("okButton", okButton);
  }
};

TEST(UiBuilder, every_registered_screen_builds_with_its_required_references_set) {
  TestWorld world;
  RegisterUiSampleScreen();
  RegisterScreen("Popup", [](UiScreen& screen) {
    auto& root = screen.Canvas("PopupCanvas").Add<PopupRoot>();
    UiNode panel = screen.root().Child("Panel").Center(600, 400).Image(Color::white());
    panel.Child("Title").Top(80, 20).Text("Hello", 40).Bind(root.title);
    panel.Child("Ok").Bottom(90, 30).Width(260).Button().Caption("OK").Bind(root.okButton);
  });
  // The names come back in the order of registration.
  EXPECT_EQ(RegisteredScreens(), (std::vector<std::string>{"UiSample", "Popup"}));
  for (const ScreenProblem& p : CheckScreens()) ADD_FAILURE() << p.Message();
  // Checking leaves no screen loaded and one event system behind.
  EXPECT_FALSE(SceneManager::GetSceneByName("Popup").IsValid());
  EXPECT_NE(EventSystem::current(), nullptr);
}

TEST(UiBuilder, a_missing_reference_names_the_screen_the_component_and_the_field) {
  TestWorld world;
  RegisterScreen("Broken", [](UiScreen& screen) {
    auto& root = screen.Canvas("BrokenCanvas").Add<PopupRoot>();
    screen.root().Child("Title").Text("Hi").Bind(root.title);  // okButton is never bound
  });
  const auto problems = CheckScreens();
  // The title is bound, so okButton alone is reported.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Message(), "Screen 'Broken': PopupRoot on 'BrokenCanvas' has no okButton.");
}

TEST(UiBuilder, templates_are_checked_too_and_copies_point_at_their_own_parts) {
  TestWorld world;
  RegisterUiTemplate("Cells/Row", "Row", [](UiNode& row) {
    auto& root = row.Size(600, 80).Image(Color::white()).Add<PopupRoot>();
    row.Child("Title").Stretch().Text("Row").Bind(root.title);
    row.Child("Go").Right(120).Button().Bind(root.okButton);
  });
  RegisterUiTemplate("Cells/Broken", "Broken", [](UiNode& row) { row.Add<PopupRoot>(); });
  const auto problems = CheckScreens();
  // Both problems come from Cells/Broken, one for each unbound field, with the title first as in
  // VisitReferences. Cells/Row binds both and adds none.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].Message(), "Screen 'Cells/Broken': PopupRoot on 'Broken' has no title.");

  auto prototype = Runtime::Require().LoadTemplate("Cells/Row");
  auto copy = Instantiate(*prototype);
  auto root = copy->GetComponent<PopupRoot>();
  // The copy's references must lead to the copy's own children; if they still led to the
  // prototype, changing one row would change the other.
  EXPECT_EQ(root->title->gameObject().parent(), copy.Get());
  EXPECT_NE(root->okButton.Get(), prototype->GetComponent<PopupRoot>()->okButton.Get());
}

TEST(UiBuilder, nodes_place_rects_as_their_names_say) {
  TestWorld world;
  UiScreen screen("Layout");
  UiNode root = screen.Canvas("Root");
  UiNode top = root.Child("Top").Top(100, 10);
  UiNode side = root.Child("Side").Right(50, 5);
  UiNode inset = root.Child("Inset").Stretch(10, 20, 30, 40);
  // On the 720 x 1280 canvas, Top(100, 10) puts the upper edge at 1280 - 10 = 1270 and the lower
  // one 100 below it, at 1170.
  const auto t = top.rect().GetWorldCorners();
  EXPECT_FLOAT_EQ(t[1].y, 1270.f);
  EXPECT_FLOAT_EQ(t[0].y, 1170.f);
  EXPECT_FLOAT_EQ(t[2].x, 720.f);
  // Right(50, 5) ends at 720 - 5 = 715 and starts 50 before that, at 665.
  const auto s = side.rect().GetWorldCorners();
  EXPECT_FLOAT_EQ(s[2].x, 715.f);
  EXPECT_FLOAT_EQ(s[0].x, 665.f);
  // The insets run left, bottom, right, top: the right edge is 720 - 30 = 690 and the upper one
  // 1280 - 40 = 1240.
  const auto i = inset.rect().GetWorldCorners();
  EXPECT_FLOAT_EQ(i[0].x, 10.f);
  EXPECT_FLOAT_EQ(i[0].y, 20.f);
  EXPECT_FLOAT_EQ(i[2].x, 690.f);
  EXPECT_FLOAT_EQ(i[2].y, 1240.f);
}

}  // namespace
}  // namespace engine
