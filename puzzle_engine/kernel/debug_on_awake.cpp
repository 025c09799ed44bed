/*
 * Writes one fixed information line to the log on Awake.
 */
#include "puzzle_engine/kernel/debug_on_awake.h"

#include "engine/runtime/log.h"

void DebugOnAwake::Awake() { engine::Log::Info("Was loaded here!"); }
