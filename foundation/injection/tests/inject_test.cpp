/*
 * Checks the order in which GAME_INJECT fills fields across a class and its base, using a source
 * that records each request. All three kinds of field are covered: shared, weak and raw pointers.
 */
#include "foundation/injection/inject.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace game_test {
struct ServiceA {};
struct ServiceB {};
}  // namespace game_test
GAME_TYPE_NAME(game_test::ServiceA, "Game.Tests.ServiceA")
GAME_TYPE_NAME(game_test::ServiceB, "Game.Tests.ServiceB")

namespace Injection {
namespace {

using game_test::ServiceA;
using game_test::ServiceB;

// Notes the type name before looking it up, so a request that fails is recorded too; at() throws
// for an unknown type.
struct RecordingSource : FieldSource {
  std::map<std::type_index, std::shared_ptr<void>> instances;
  std::vector<std::string> asked;
  std::shared_ptr<void> Resolve(std::type_index type, NameFn name) override {
    asked.push_back(name());
    return instances.at(type);
  }
};

class Base : public Injectable {
 public:
  std::shared_ptr<ServiceA> a;
  GAME_INJECT(Injectable, a)
};

class Derived : public Base {
 public:
  ServiceB* b = nullptr;
  std::weak_ptr<ServiceA> weakA;
  GAME_INJECT(Base, b, weakA)
};

TEST(InjectFields, own_fields_are_filled_before_the_bases_in_declared_order) {
  RecordingSource source;
  auto a = std::make_shared<ServiceA>();
  auto b = std::make_shared<ServiceB>();
  source.instances[typeid(ServiceA)] = a;
  source.instances[typeid(ServiceB)] = b;
  Derived object;
  FieldFiller filler(source);
  // Called through the root class, as an injector does, so the virtual call has to reach the
  // derived version.
  static_cast<Injectable&>(object).InjectFields(filler);
  EXPECT_EQ(object.b, b.get());
  EXPECT_EQ(object.weakA.lock(), a);
  EXPECT_EQ(object.a, a);
  // b and weakA come first, then the base's a, so ServiceA is asked for twice.
  EXPECT_EQ(source.asked, (std::vector<std::string>{"Game.Tests.ServiceB", "Game.Tests.ServiceA", "Game.Tests.ServiceA"}));
}

}  // namespace
}  // namespace Injection
