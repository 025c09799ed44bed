#pragma once
// "UiTabs": a tab strip over three pages (gems, a list, settings), the toolkit's tab
// widget at work. The game shows it with --scene UiTabs; its test draws it.
namespace engine {

inline constexpr const char* kUiTabsScreen = "UiTabs";

void RegisterUiTabsScreen();

}  // namespace engine
