/*
 * Registers the settings scene, which must precede loading it by name.
 */
#include "shell/menu_modals/menu_modal_screens.h"

#include "shell/settings_screen/settings_root.h"

void RegisterMenuModalScreens() {
  RegisterSettingsScreen();
}
