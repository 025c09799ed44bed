/*
 * Releases the cached instances of non-global types on destruction.
 */
#include "puzzle_engine/kernel/context.h"

#include "puzzle_engine/kernel/injector.h"

void Context::OnDestroy() { Injector::ClearLocals(); }
