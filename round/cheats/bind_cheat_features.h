#pragma once
// Serves the dispatcher's robot with the round's own (inert while the Robot cheat is off,
// which it always is); bind before the dispatcher is first requested.
#include "puzzle_engine/kernel/injector.h"
#include "round/cheats/ios_like_quillowmere_agent_feature.h"

inline void BindCheatFeatures() { Injector::Bind<IOSLikeQuillowmereAgent, IOSLikeQuillowmereAgentFeature>(); }
