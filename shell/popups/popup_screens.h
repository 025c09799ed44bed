#pragma once
// The scenes "Popup" and "PromptPopup", built in code.
void RegisterPopupScreens();
