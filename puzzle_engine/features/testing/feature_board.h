#pragma once
// The feature board: the fixture every feature-library test builds on (see
// library_board.h for the board itself: the game, the level rows, frames and touches).
#include <gtest/gtest.h>

#include "puzzle_engine/features/testing/library_board.h"

class FeatureBoard : public ::testing::Test, public LibraryBoard {
 protected:
  void SetUp() override { Prepare(); }
  void TearDown() override { Release(); }
};
