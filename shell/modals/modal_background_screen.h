#pragma once
// The scene "ModalBackground": the blurred snapshot under a dim that swallows touches.
void RegisterModalBackgroundScreen();
