/*
 * Registers the shell's screens by calling the registration function of each area in turn.
 */
#include "shell/screens/shell_screens.h"

#include "shell/loading/loading_root.h"
#include "shell/main_menu/main_menu_screens.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/popups/popup_screens.h"

void RegisterShellScreens() {
  RegisterModalBackgroundScreen();
  RegisterPopupScreens();
  RegisterLoadingScreen();
  RegisterMainMenuScreens();
}
