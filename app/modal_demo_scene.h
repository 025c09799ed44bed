#pragma once
// The scene "ModalDemo" (--scene ModalDemo): a menu backdrop with the shell's application
// services, over which a message popup and then a prompt stack on the blurred modal
// background; both are dismissed again (the prompt answers no), top first.
inline constexpr const char* kModalDemoScene = "ModalDemo";

void RegisterModalDemoScene();
