#pragma once
// The base of every pluggable board feature that the dispatcher calls.
#include "puzzle_engine/kernel/controller.h"

class Feature : public Controller {};
