#pragma once
// Serves the dispatcher's group watching and dead-board fix with the round's own; bind
// before the dispatcher is first requested.
#include "puzzle_engine/kernel/injector.h"
#include "round/hints/gem_group_seeker_feature.h"
#include "round/hints/no_group_resolver_feature.h"

inline void BindHintFeatures() {
  Injector::Bind<GemGroupSeeker, GemGroupSeekerFeature>();
  Injector::Bind<NoGroupResolver, NoGroupResolverFeature>();
}
