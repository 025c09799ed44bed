#pragma once
// Registers the scenes of the later subsystems' screens the main menu opens.
void RegisterMenuModalScreens();
