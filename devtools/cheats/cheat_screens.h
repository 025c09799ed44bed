#pragma once
// The cheat menu's scenes, registered only in developer builds: "CheatMenu" and the panels
// "EventsCheatingPanel", "MissionsCheating", "SalesCheatingPanel", "SpinningWheelCheating",
// "ImpersonateCheating", "GlobalTournamentCheating" and "TeamBattleCheating".
#include <array>

inline constexpr std::array<const char*, 8> kCheatScenes = {
    "CheatMenu",           "EventsCheatingPanel", "MissionsCheating",         "SalesCheatingPanel",
    "SpinningWheelCheating", "ImpersonateCheating", "GlobalTournamentCheating", "TeamBattleCheating"};

void RegisterCheatScreens();
