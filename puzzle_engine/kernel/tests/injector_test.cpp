/*
 * Checks how the board injector makes, caches, binds, releases and updates objects, using the
 * small types declared in kernel_test. The fixture first lets its base reset the injector and the
 * update manager, then empties the shared log and registers a set of types. A test then asks
 * Injector for a type and compares pointers, because identity shows whether the cache or a newly
 * made object answered. Traits such as being global, having a second key or requiring features are
 * declared once by the macros at file scope, while bindings and dispatchers are added inside the
 * tests that need them.
 */
#include "puzzle_engine/kernel/injector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "kernel_test_support.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/injector_exceptions.h"

namespace kernel_test {

// The vector is a function-local static, so it outlives a single test; SetUp has to clear it or
// earlier entries would show up in the cycle test's comparison.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// First holds a pointer to Second and Second points back, so one of them must be declared ahead.
class Second;
class First : public Controller {
 public:
  Second* second = nullptr;
  // std::to_string turns the bool into "1" or "0", so a filled pointer logs "First made, second
  // filled: 1".
  void OnCreated() override { Log().push_back("First made, second filled: " + std::to_string(second != nullptr)); }
  GAME_INJECT(Controller, second)
};
class Second : public Controller {
 public:
  First* first = nullptr;
  void OnCreated() override { Log().push_back("Second made"); }
  GAME_INJECT(Controller, first)
};

class IService {
 public:
  virtual ~IService() = default;
  virtual int Answer() const = 0;
};
// With two bases, the IService part may lie at another address than the Service object, so tests
// convert to IService* before comparing.
class Service : public Controller, public IService {
 public:
  int Answer() const override { return 42; }
};
class ServiceUser : public Model {
 public:
  IService* service = nullptr;
  GAME_INJECT(Model, service)
};

class Settings : public Model {};
class Scratch : public Model {};

class IPausableThing {
 public:
  virtual ~IPausableThing() = default;
};
// An updatable, disposable controller cached under two keys.
class Ticker : public Controller, public IUpdatable, public IDisposable, public IPausableThing {
 public:
  void Update() override { ++updates; }
  void Dispose() override { ++disposals; }
  int updates = 0;
  int disposals = 0;
};
class OtherPausable : public Model, public IPausableThing {};

class Dispatcher : public Controller {
 public:
  Service* service = nullptr;
  Settings* settings = nullptr;
  GAME_INJECT(Controller, service, settings)
};

// Left out of the registration in SetUp. Scratch is left out too and can still be fetched
// directly, but this type is wanted as an injected field, and there the test expects an
// InvalidOperationException.
class Unregistered : public Model {};
class NeedsUnregistered : public Model {
 public:
  Unregistered* missing = nullptr;
  GAME_INJECT(Model, missing)
};
// Declaring a constructor that takes an int suppresses the implicit default constructor, which
// leaves the injector no way to make one without arguments.
class NoDefault : public Model {
 public:
  explicit NoDefault(int) {}
};
class Requiring : public Model {};

}  // namespace kernel_test

using namespace kernel_test;
GAME_TYPE_NAME(First, "Tests.First")
GAME_TYPE_NAME(Second, "Tests.Second")
GAME_TYPE_NAME(IService, "Tests.IService")
GAME_TYPE_NAME(Service, "Tests.Service")
GAME_TYPE_NAME(ServiceUser, "Tests.ServiceUser")
GAME_TYPE_NAME(Settings, "Tests.Settings")
GAME_TYPE_NAME(Scratch, "Tests.Scratch")
GAME_TYPE_NAME(IPausableThing, "Tests.IPausableThing")
GAME_TYPE_NAME(Ticker, "Tests.Ticker")
GAME_TYPE_NAME(OtherPausable, "Tests.OtherPausable")
GAME_TYPE_NAME(Dispatcher, "Tests.Dispatcher")
GAME_TYPE_NAME(Unregistered, "Tests.Unregistered")
GAME_TYPE_NAME(NeedsUnregistered, "Tests.NeedsUnregistered")
GAME_TYPE_NAME(NoDefault, "Tests.NoDefault")
GAME_TYPE_NAME(Requiring, "Tests.Requiring")
GAME_BOARD_GLOBAL(Settings)
GAME_BOARD_REGISTER_AS(Ticker, IPausableThing)
GAME_BOARD_REQUIRES_FEATURES(Requiring, Service, Settings)

namespace {

class InjectorTest : public BoardKernelTest {
 protected:
  void SetUp() override {
    BoardKernelTest::SetUp();
    Log().clear();
    // IService is registered although it is abstract; without a binding, fetching it is still
    // expected to throw MissingMethodException.
    BoardTypes::Register<First, Second, IService, Service, Settings, Ticker>();
  }
};

// Making First needs a Second, whose own field is answered by the First already under way. Second
// is therefore complete first, and First's OnCreated sees its field filled.
TEST_F(InjectorTest, a_cycle_resolves_to_one_instance_each_and_the_second_is_made_first) {
  auto first = Injector::Get<First>();
  auto second = Injector::Get<Second>();
  EXPECT_EQ(first->second, second.get());
  EXPECT_EQ(second->first, first.get());
  // Create on a cached type hands back the same object; the log still holding just two entries
  // confirms that no further First was made.
  EXPECT_EQ(Injector::Create<First>(), first);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Second made", "First made, second filled: 1"}));
}

TEST_F(InjectorTest, a_bound_interface_is_served_by_one_instance_cached_under_the_class_only) {
  Injector::Bind<IService, Service>();
  auto user = Injector::Get<ServiceUser>();
  ASSERT_NE(user->service, nullptr);
  EXPECT_EQ(user->service->Answer(), 42);
  EXPECT_EQ(Injector::Get<IService>().get(), user->service);
  EXPECT_EQ(static_cast<IService*>(Injector::Get<Service>().get()), user->service);
  // Binding leads IService to Service but adds no cache entry for the interface, so Has is false
  // even though Get has just succeeded.
  EXPECT_FALSE(Injector::Has<IService>());
  EXPECT_TRUE(Injector::Has<Service>());
}

TEST_F(InjectorTest, a_binding_to_an_unrelated_type_fails_with_a_cast_error) {
  // This overload takes plain type ids, so the mismatch is not noticed here; it surfaces in Get,
  // when a Settings cannot be cast to IService.
  Injector::instance().Bind(typeid(IService), typeid(Settings));
  EXPECT_THROW(Injector::Get<IService>(), engine::InvalidCastException);
}

TEST_F(InjectorTest, global_types_survive_clearing_the_locals_until_everything_is_cleared) {
  auto settings = Injector::Get<Settings>();
  // Holding the old pointer keeps that object alive, so a new Scratch cannot reuse its address and
  // the inequality below is meaningful.
  auto scratch = Injector::Get<Scratch>();
  Injector::ClearLocals();
  EXPECT_EQ(Injector::Get<Settings>(), settings);
  EXPECT_FALSE(Injector::Has<Scratch>());
  EXPECT_NE(Injector::Get<Scratch>(), scratch);
  Injector::ClearAll();
  EXPECT_NE(Injector::Get<Settings>(), settings);
}

TEST_F(InjectorTest, removing_a_type_releases_it_and_forgets_it_is_global) {
  auto settings = Injector::Get<Settings>();
  Injector::Remove<Settings>();
  EXPECT_FALSE(Injector::Has<Settings>());
  EXPECT_FALSE(Injector::instance().globals().Contains(typeid(Settings)));
  // The entry is already gone, so a second removal finds no key and throws.
  EXPECT_THROW(Injector::Remove<Settings>(), engine::KeyNotFoundException);
  // Set marks it global again.
  Injector::Set(settings);
  EXPECT_TRUE(Injector::instance().globals().Contains(typeid(Settings)));
}

TEST_F(InjectorTest, get_all_lists_an_instance_once_per_key_and_reads_the_cache_when_walked) {
  auto ticker = Injector::Get<Ticker>();
  // The result is lazy: ToList walks the cache at the time of the call. The same variable
  // therefore yields 2 entries now and 3 once OtherPausable has been made.
  auto all = Injector::GetAll<IPausableThing>();
  EXPECT_EQ(all.ToList().size(), 2u);  // under Ticker and under IPausableThing
  auto other = Injector::Get<OtherPausable>();
  auto walked = all.ToList();
  ASSERT_EQ(walked.size(), 3u);
  EXPECT_EQ(walked[2].get(), static_cast<IPausableThing*>(other.get()));
}

TEST_F(InjectorTest, clearing_everything_takes_updatables_out_at_once_and_disposes_once) {
  auto ticker = Injector::Get<Ticker>();
  // This update moves the ticker from the pending additions to the live list and runs it in the
  // same call.
  UpdateManager::Update();
  EXPECT_EQ(ticker->updates, 1);
  Injector::ClearAll();
  EXPECT_FALSE(Injector::Has<Ticker>());
  EXPECT_FALSE(Injector::Has<IPausableThing>());
  // The ticker sits in the cache under two keys, yet must be disposed once. The local shared
  // pointer keeps it readable after the clearing.
  EXPECT_EQ(ticker->disposals, 1);
  EXPECT_TRUE(UpdateManager::updatables().empty());
  UpdateManager::Update();
  EXPECT_EQ(ticker->updates, 1);
}

TEST_F(InjectorTest, an_instance_released_in_the_frame_it_was_made_is_never_updated) {
  auto ticker = Injector::Get<Ticker>();
  // The ticker is still waiting among the additions, so clearing must take it out of that queue as
  // well as the live list.
  Injector::ClearAll();
  UpdateManager::Update();
  EXPECT_EQ(ticker->updates, 0);
}

TEST_F(InjectorTest, the_dispatcher_records_the_types_of_its_injected_fields) {
  BoardTypes::RegisterDispatcher<Dispatcher>();
  Injector::Get<Dispatcher>();
  EXPECT_TRUE(Injector::EventsHas<Service>());
  EXPECT_TRUE(Injector::EventsHas<Settings>());
  EXPECT_FALSE(Injector::EventsHas<Scratch>());
  Injector::ClearAll();
  EXPECT_TRUE(Injector::EventsHas<Service>());  // kept across clearing
}

TEST_F(InjectorTest, types_that_cannot_be_made_fail_clearly) {
  EXPECT_THROW(Injector::Get<NeedsUnregistered>(), engine::InvalidOperationException);
  EXPECT_THROW(Injector::Get<NoDefault>(), MissingMethodException);
  EXPECT_THROW(Injector::Get<IService>(), MissingMethodException);
}

TEST_F(InjectorTest, set_replaces_the_cached_instance_and_inject_caches_under_the_run_time_type) {
  auto made = Construct<Service>();
  // Nothing was fetched before, so getting this very object back shows that it entered the cache
  // while being constructed.
  EXPECT_EQ(Injector::Get<Service>(), made);
  auto replacement = std::make_shared<Service>();
  Injector::Set(replacement);
  EXPECT_EQ(Injector::Get<Service>(), replacement);
}

TEST_F(InjectorTest, a_null_set_under_a_type_is_served_as_null_and_released_harmlessly) {
  Injector::Set<Settings>(nullptr);
  // Has reports that the key exists, not that its value is non-null.
  EXPECT_TRUE(Injector::Has<Settings>());
  EXPECT_EQ(Injector::Get<Settings>(), nullptr);
  Injector::Get<Ticker>();  // injecting walks the cache past the null entry
  EXPECT_EQ(Injector::GetAll<Settings>().ToList().size(), 0u);  // null is no Settings
  EXPECT_EQ(Injector::GetAll<IPausableThing>().ToList().size(), 2u);
  // Both release paths, Remove and ClearAll, have to cope with an entry that has no object behind
  // it.
  Injector::Remove<Settings>();
  Injector::Set<Settings>(nullptr);
  Injector::ClearAll();
  EXPECT_FALSE(Injector::Has<Settings>());
}

TEST_F(InjectorTest, feature_requirements_are_walked_without_changing_anything) {
  Injector::Get<Requiring>();
  Injector::Get<Settings>();
  // Requiring needs Service and Settings; only Settings has been made, so one requirement is
  // reported, and looking for Service must not create it.
  auto missing = Injector::instance().AssertFeaturesRequirements();
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].feature, std::type_index(typeid(Service)));
  EXPECT_FALSE(Injector::Has<Service>());
}

}  // namespace
