#pragma once
// Registers every screen of the shell in the current world. A new screen adds its
// registration here, so the game and the check of every screen both see it.
void RegisterShellScreens();
