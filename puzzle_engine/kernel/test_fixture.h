#pragma once
// A marker base for fixtures.
#include "puzzle_engine/kernel/controller.h"

class TestFixture : public Controller {};
