#pragma once
// Colour of a timeline log item.
enum class LogColor : int { Cyan = 0, Green = 1, Red = 2, Blue = 3, Gray = 4 };
