#pragma once
// The meter on the round screen: a slim bar under the top bar (in landscape left of the
// board), a diamond mark at its left, in its default and gold looks (the handler shows the
// one the round wants).
#include "engine/ui/ui_builder.h"

void BuildDiamondMeter(engine::UiNode& hud);
