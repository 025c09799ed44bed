/*
 * Checks the sliced injector in its three phases: noting types while collecting, making and
 * injecting them, and spreading that work over frames. A test switches collection on, passes in a
 * Top, and calls InjectCollection when it wants the graph built. Stepping the test world drives
 * whatever work is left, and the promise tells when it has ended.
 */
#include "puzzle_engine/kernel/timesliced_injector.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "kernel_test_support.h"

namespace sliced_test {

// Plain injectables: made without injecting themselves, so the sliced injection fills them.
class Leaf : public Injection::Injectable {};
class Middle : public Injection::Injectable {
 public:
  Leaf* leaf = nullptr;
  GAME_INJECT(Injection::Injectable, leaf)
};
class Top : public Injection::Injectable {
 public:
  Middle* middle = nullptr;
  Leaf* leaf = nullptr;
  GAME_INJECT(Injection::Injectable, middle, leaf)
};

}  // namespace sliced_test

using namespace sliced_test;
GAME_TYPE_NAME(Leaf, "Tests.Leaf")
GAME_TYPE_NAME(Middle, "Tests.Middle")
GAME_TYPE_NAME(Top, "Tests.Top")

namespace {

class TimeslicedInjectorTest : public BoardKernelTest {
 protected:
  void SetUp() override {
    BoardKernelTest::SetUp();
    BoardTypes::Register<Leaf, Middle, Top>();
    injector = std::make_shared<TimeslicedInjector>();
  }
  void TearDown() override {
    // The collecting flag is static and would otherwise carry over into the next test.
    TimeslicedInjector::SetCollectionEnabled(false);
    BoardKernelTest::TearDown();
  }
  engine::TestWorld world;
  std::shared_ptr<TimeslicedInjector> injector;
};

TEST_F(TimeslicedInjectorTest, while_collecting_an_injection_only_notes_the_type) {
  TimeslicedInjector::SetCollectionEnabled(true);
  auto top = std::make_shared<Top>();
  injector->Inject(top);
  EXPECT_TRUE(injector->collected().Contains(typeid(Top)));
  EXPECT_FALSE(injector->Has(typeid(Top)));
  EXPECT_EQ(top->middle, nullptr);
}

TEST_F(TimeslicedInjectorTest, the_collection_is_made_and_injected_breadth_first) {
  TimeslicedInjector::SetCollectionEnabled(true);
  // Only the type of this temporary is noted; the Top examined below is another object, made by
  // the injector.
  injector->Inject(std::make_shared<Top>());
  auto promise = injector->InjectCollection();
  // No frame has been stepped yet, so the first part of the work must have run inside
  // InjectCollection itself.
  EXPECT_FALSE(TimeslicedInjector::isCollecting);
  auto top = std::static_pointer_cast<Top>(injector->Get(typeid(Top)));
  auto middle = std::static_pointer_cast<Middle>(injector->Get(typeid(Middle)));
  auto leaf = std::static_pointer_cast<Leaf>(injector->Get(typeid(Leaf)));
  EXPECT_EQ(top->middle, middle.get());
  EXPECT_EQ(top->leaf, leaf.get());
  EXPECT_EQ(middle->leaf, leaf.get());
  // Top was collected, and its fields then add Middle and Leaf in declaration order; Middle's own
  // leaf adds nothing new.
  EXPECT_EQ(injector->collected().Items(),
            (std::vector<std::type_index>{typeid(Top), typeid(Middle), typeid(Leaf)}));
  world.Step();
  EXPECT_TRUE(promise->IsResolved());
  EXPECT_FALSE(injector->injecting());
}

TEST_F(TimeslicedInjectorTest, work_waits_for_the_next_frame_once_the_slice_is_spent) {
  double clock = 0;
  // A slice starts at 0.003, reads 0.006 after one step and 0.009 after two. The second
  // difference, 0.006, exceeds 0.005, so a slice ends after two steps.
  injector->realtimeSinceStartup = [&] { return clock += 0.003; };  // every reading costs 3 ms
  TimeslicedInjector::SetCollectionEnabled(true);
  injector->Inject(std::make_shared<Top>());
  auto promise = injector->InjectCollection();
  EXPECT_TRUE(injector->injecting());
  int frames = 0;
  // The limit of 20 frames keeps the test from looping forever if the promise never settles.
  while (promise->IsPending() && frames < 20) {
    world.Step();
    ++frames;
  }
  EXPECT_TRUE(promise->IsResolved());
  EXPECT_GE(frames, 2);
  EXPECT_NE(std::static_pointer_cast<Top>(injector->Get(typeid(Top)))->middle, nullptr);
}

}  // namespace
