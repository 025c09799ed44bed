#pragma once
// Registers the scene "Home" (the dashboard), laid out for the window's orientation.
void RegisterHomeScreen();

namespace engine {
class UiNode;
}
class CountdownTimerNew;
class ExperienceView;
// Builders the dashboard shares with other menu screens.
namespace HomeWidgets {
// Days/hours/minutes/seconds groups on one line; shows the two largest units.
CountdownTimerNew& Countdown(engine::UiNode& node, float size);
// Avatar, level star, bar with percentage, multiplier and double-experience timer.
ExperienceView& Experience(engine::UiNode& node);
}  // namespace HomeWidgets
