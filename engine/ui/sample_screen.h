#pragma once
// "UiSample": a screen that shows the toolkit at work (Latin and Arabic labels, a link,
// buttons, a toggle, a slider, a text field, a dropdown, image fills and a scroll view of
// clipped rows). The screenshot test draws it; the game shows it with --screen UiSample.
namespace engine {

inline constexpr const char* kUiSampleScreen = "UiSample";

void RegisterUiSampleScreen();

}  // namespace engine
