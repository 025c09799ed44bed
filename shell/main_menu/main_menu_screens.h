#pragma once
// Registers the main menu's scenes: "MainMenu" and "NewHome" here, with the HUD, the
// navigation bar, the dashboard and the screens the menu opens.
void RegisterMainMenuScreens();
