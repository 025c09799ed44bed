#pragma once
// Test helpers: a fresh board injector and an empty update manager for each test.
#include <gtest/gtest.h>

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"

inline void EmptyUpdateManager() {
  for (const auto& list : {UpdateManager::updatables(), UpdateManager::updatablesToAdd(),
                           UpdateManager::updatablesToRemove()})
    for (auto* u : list) UpdateManager::RemoveUpdatableImmediately(u);
}

class BoardKernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Injector::ResetForTests();
    EmptyUpdateManager();
  }
  void TearDown() override {
    Injector::ResetForTests();
    EmptyUpdateManager();
  }
};
