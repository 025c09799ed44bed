#pragma once
// The scene "DebugOverlay" (developer builds only): the in-round debug overlay and the
// cheating panel over a running round, loaded additively once the round's board exists
// (their components are injected from the board as they wake).
inline constexpr const char* kDebugOverlayScene = "DebugOverlay";
void RegisterDebugOverlayScreen();
