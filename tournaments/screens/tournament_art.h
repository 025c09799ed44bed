#pragma once
// The tournaments' generated art: the mode icons and the builders of the page frame and
// the promotional cells every tournament page shares.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/ui_builder.h"
#include "shell/types/tournament_mode.h"

class TournamentSceneRoot;

namespace TournamentArt {

// Weekly: a cup; league: a star; team battle: two shields.
std::shared_ptr<const engine::Sprite> ModeIcon(TournamentMode mode);

// A page's card on its canvas, with the title and close button; answers the card.
engine::UiNode BuildPageFrame(engine::UiNode& canvas, TournamentSceneRoot& root, const char* titleKey);
// The countdown, the social-login and video cells and the footer template, stacked at the
// top of the card's content; answers the area left for the table.
engine::UiNode BuildPageCells(engine::UiNode& card, TournamentSceneRoot& root, float top);

}  // namespace TournamentArt
