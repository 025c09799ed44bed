// The popup queue on the manual stepper: which providers a display picks, the order it
// shows them in, its origins, tracking, post actions and what a failing popup leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/player_prefs.h"
#include "meta/popup_queue/pending_notifications.h"
#include "shell/modals/testing/modal_fixture.h"
#include "shell/scenes/scene_root.h"

namespace {

using Log = std::vector<std::string>;

// A scene root registered under another layer's root name (the HUD, the ad offer); one
// type per name, as the registry keeps one root per type.
template <int N>
class NamedRoot final : public SceneRoot {
 public:
  // Root sets this after AddComponent and before Register, so the root already carries the other
  // layer's name when it enters the registry.
  std::string name;
  std::string TypeFullName() const override { return name; }
};

// The name is taken by value because the coroutine outlives the call that made it, and a reference
// to a temporary string would dangle after the first suspension. With 0 frames it logs and ends
// without yielding.
engine::Coroutine Frames(Log* log, std::string name, int frames) {
  log->push_back(name);
  for (int i = 0; i < frames; ++i) co_yield nullptr;
}

// Runs, then appends another action to the list being run.
engine::Coroutine Appending(Log* log, std::vector<engine::RoutinePtr>* actions, std::string name) {
  log->push_back(name);
  co_yield nullptr;
  // The push can reallocate the vector while its owner is still walking it, so that walk must not
  // hold iterators or references into the list across a step. The list itself must outlive this
  // routine, which keeps only a pointer to it.
  actions->push_back(Frames(log, name + " (appended)", 1).Share());
}

// The yield before the throw makes the popup fail in the middle of its run, after it has been
// shown, and not while it is being started.
engine::Coroutine Failing(Log* log, std::string name) {
  log->push_back(name);
  co_yield nullptr;
  throw std::runtime_error("popup broke");
}

// A provider scripted by its fields. They are read at each call, so a test can change what a popup
// does between two displays of the same queue.
struct Popup : NotificationProvider {
  Log* log = nullptr;
  std::string name;
  bool mandatory = false;
  bool has = true;
  std::optional<Cooldowns::Type> cooldown;
  int frames = 2;  // -1: no routine
  bool fails = false;
  bool appendsAction = false;

  std::optional<Cooldowns::Type> CooldownType() const override { return cooldown; }
  bool IsMandatory() const override { return mandatory; }
  // An empty tracking name stands for a popup that is shown but must not be reported.
  std::string TrackingPopupName() const override { return name == "untracked" ? "" : name; }
  bool HasNotification() override { return has; }
  std::string TypeName() const override { return name + "Provider"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override {
    // The action is queued before the popup fails or returns no routine, so the tests can see that
    // it still runs in both cases.
    if (appendsAction) postActions.push_back(Appending(log, &postActions, name + " action").Share());
    if (fails) return Failing(log, name).Share();
    if (frames < 0) {
      // No routine will run to write the name, so the call itself leaves the mark in the log.
      log->push_back(name + " (nothing)");
      return nullptr;
    }
    return Frames(log, name, frames).Share();
  }
};

struct Recorder : ITracking {
  std::vector<std::map<std::string, std::string>> popups;
  void Track(const std::string& call, const std::map<std::string, std::string>& parameters) override {
    // Calls under another name are dropped, so the tests can compare the whole list.
    if (call == "popups") popups.push_back(parameters);
  }
  std::string Id() const override { return "t"; }
  void SetVyxUserId(const std::string&) override {}
};

// The order of use is Add, then Make, then Display. The queue copies the popup pointers when Make
// initialises it, so a popup added later is not in its list, while a changed field of an added one
// still takes effect.
struct QueueTest : ::testing::Test, ModalFixture {
  Log log;
  std::vector<std::shared_ptr<Popup>> popups;
  std::shared_ptr<Cooldowns> cooldowns = std::make_shared<Cooldowns>();
  std::shared_ptr<Recorder> tracking = std::make_shared<Recorder>();
  std::shared_ptr<PendingNotifications> queue;
  // The queue reads this through PlayedRounds each time it asks, so raising it between two
  // displays plays the part of a finished round.
  std::int32_t rounds = 4;
  engine::Ref<SceneRoot> hud;

  QueueTest() {
    engine::PlayerPrefs::Instance().DeleteAll();
    context.Injector.Bind<Cooldowns>(cooldowns);
    context.Injector.Bind<ITracking>(tracking);
    cooldowns->Initialize();
  }
  ~QueueTest() override { engine::Clock::UseSystemClock(); }

  std::shared_ptr<Popup> Add(std::string name, bool mandatory = false) {
    auto popup = std::make_shared<Popup>();
    popup->log = &log;
    popup->name = std::move(name);
    popup->mandatory = mandatory;
    popups.push_back(popup);
    return popup;
  }
  void Make() {
    queue = std::make_shared<PendingNotifications>([this] {
      return PendingNotifications::Providers(popups.begin(), popups.end());
    });
    // Set before Initialize, which notes the rounds played so far; the later comparison would
    // otherwise start from another source's count.
    queue->PlayedRounds = [this] { return rounds; };
    // Bound before Inject, so the queue is given this record and does not have to make its own.
    context.Injector.Bind<TemporalNotificationData>(std::make_shared<TemporalNotificationData>());
    context.Injector.Inject(*queue);
    queue->Initialize();
    queue->DisplayBegan.AddListener([this] { log.push_back("began"); });
    queue->DisplayEnded.AddListener([this] { log.push_back("ended"); });
  }
  // Two roots that are alive together need different values of N. The HUD takes 0 and the ad
  // offers take 1, or the second would claim the first one's place in the registry.
  template <int N = 0>
  engine::Ref<SceneRoot> Root(const std::string& name) {
    auto object = engine::GameObject::Create(name);
    auto root = object->AddComponent<NamedRoot<N>>();
    root->name = name;
    root->Register();
    return root;
  }
  bool Logged(const std::string& line) {
    auto lines = world.log().Messages(engine::LogType::Log);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
  }
  // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
  // because the helper returns void.
  void Display() {
    auto running = queue->DisplayNotifications();
    ASSERT_TRUE(running);
    ASSERT_TRUE(RunUntilDone(running, 200));
  }
};

TEST_F(QueueTest, TakesEveryMandatoryAndTheFirstThreeOptionalProvidersInListOrder) {
  Add("o1");
  Add("m1", true);
  Add("o2");
  Add("none")->has = false;  // no popup: not counted
  Add("o3");
  Add("o4");
  Add("m2", true);
  Add("o5");
  Make();
  Display();
  // o1, o2 and o3 use up the three optional places, so o4 and o5 are dropped. The limit does not
  // end the walk: m2 comes after it was reached and is still shown, at its own place in the list.
  EXPECT_EQ(log, (Log{"began", "o1", "m1", "o2", "o3", "m2", "ended"}));
}

TEST_F(QueueTest, ACooldownBlocksItsKindLogsTheRemainingSecondsAndStartsWhenRunEvenWithNothingShown) {
  // The clock stands still for the whole test, so exactly 86400 seconds remain at both checks and
  // in the logged line.
  engine::Clock::SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{12});
  auto sale = Add("sale");
  sale->cooldown = Cooldowns::Type::Sale;
  sale->frames = -1;  // runs, shows nothing: the cooldown starts all the same
  Add("o2");
  Add("o3");
  Add("o4");
  Make();
  Display();
  EXPECT_EQ(log, (Log{"began", "sale (nothing)", "o2", "o3", "ended"}));
  EXPECT_EQ(cooldowns->GetRemainingSeconds(Cooldowns::Type::Sale), 86400);

  log.clear();
  world.StepFrames(1);
  Display();
  // Blocked, and not counted: the fourth optional one takes its place.
  EXPECT_EQ(log, (Log{"began", "o2", "o3", "o4", "ended"}));
  EXPECT_TRUE(Logged("Cooldown for notification saleProvider not expired, 86400 seconds remaining"));
}

TEST_F(QueueTest, TheOriginIsLoginWithoutARoundInBetweenAndTheTrackedPopupsSayWhere) {
  Add("shop");
  Add("untracked");
  Make();
  Display();  // right after start-up
  // The count was 4 at Initialize and is still 4 at the first display, hence login. Now 5 differs
  // from the last seen 4 and gives eor. The third display finds 5 again, so it is back to login:
  // each display uses up the change it saw.
  rounds = 5;
  Display();
  Display();
  std::vector<std::string> refs;
  for (const auto& p : tracking->popups) {
    EXPECT_EQ(p.at("popup_action"), "open");
    EXPECT_EQ(p.at("popup_name"), "shop");
    refs.push_back(p.at("ref"));
  }
  // Six popups were shown in three displays but only three were reported, as the one with an empty
  // tracking name leaves no record.
  EXPECT_EQ(refs, (std::vector<std::string>{"login", "eor", "login"}));
}

TEST_F(QueueTest, PostActionsRunAfterEveryPopupIncludingOnesAppendedMeanwhile) {
  auto first = Add("first");
  first->appendsAction = true;
  first->frames = -1;  // no routine: one frame passes
  Add("second")->appendsAction = true;
  Make();
  Display();
  // Each action appends one more while the actions run.
  EXPECT_EQ(log, (Log{"began", "first (nothing)", "second", "first action", "second action",
                      "first action (appended)", "second action (appended)", "ended"}));
}

TEST_F(QueueTest, NothingToShowEndsAtOnceWithoutSignalsAndSharesARunningDisplay) {
  Add("none")->has = false;
  Make();
  // Even with nothing chosen the caller gets a valid handle that finishes, so it can wait on the
  // result without a special case.
  Display();
  EXPECT_TRUE(log.empty());

  // The provider is the same one as before; the queue asks it again at every display and does not
  // keep the earlier answer.
  popups[0]->has = true;
  popups[0]->frames = 10;
  auto a = queue->DisplayNotifications();
  EXPECT_EQ(queue->DisplayNotifications(), a);
  // With the HUD up and a provider ready, the running display is the one thing left that can make
  // the answer false.
  hud = Root("MainMenuHudRoot");
  EXPECT_FALSE(queue->CanDisplayNotifications());  // while one runs
  ASSERT_TRUE(RunUntilDone(a));
  EXPECT_TRUE(queue->CanDisplayNotifications());
}

TEST_F(QueueTest, CanDisplayNeedsTheHudNoAdOfferAndAProviderReady) {
  auto popup = Add("o1");
  Make();
  EXPECT_FALSE(queue->CanDisplayNotifications());  // no HUD
  hud = Root("MainMenuHudRoot");
  EXPECT_TRUE(queue->CanDisplayNotifications());
  for (const char* offer : {"AdOfferRoot", "AdOfferRewardPopupRoot"}) {
    SCOPED_TRACE(offer);
    auto root = Root<1>(offer);
    EXPECT_FALSE(queue->CanDisplayNotifications());
    // The root must be gone at once, because the next check follows without a frame in between.
    engine::Object::DestroyImmediate(&root->gameObject());
    EXPECT_TRUE(queue->CanDisplayNotifications());
  }
  popup->has = false;
  EXPECT_FALSE(queue->CanDisplayNotifications());
}

TEST_F(QueueTest, AFailingPopupOrPostActionIsLoggedAndTheDisplayStillEndsAndFreesItsSlot) {
  auto broken = Add("broken");
  broken->fails = true;
  broken->appendsAction = true;
  Add("after");
  Make();
  Display();
  // The popup throws after its first frame, yet the next one is shown, and the action it queued
  // before failing runs along with the one that action adds.
  EXPECT_EQ(log, (Log{"began", "broken", "after", "broken action", "broken action (appended)", "ended"}));
  EXPECT_GE(world.log().Count(engine::LogType::Warning), 1u);
  // The slot is free: a later display runs.
  broken->fails = false;
  log.clear();
  Display();
  // Only the first entry is compared: it proves that a new display started and that the failed one
  // did not keep the slot.
  EXPECT_EQ(log.front(), "began");
}

}  // namespace
