#pragma once
// The scene "RoundDemo" (--scene RoundDemo): the application services a round needs (the
// player, features, settings, the modal stack) and a Weekly round loaded from them, played
// with the mouse. GAME_ROUND_DEMO_PAUSE=<seconds> opens the pause menu at that round time
// (for screenshots); the round's settlement only logs the statistics.
inline constexpr const char* kRoundDemoScene = "RoundDemo";

void RegisterRoundDemoScene();
