#pragma once
// Failures of the board injector that the platform's reflection would raise.
#include "engine/runtime/exceptions.h"

ENGINE_EXCEPTION(MissingMethodException, engine::MissingMemberException, "System.MissingMethodException",
                 "No parameterless constructor defined for this object.")
