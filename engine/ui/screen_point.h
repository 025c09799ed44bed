#pragma once
// Screen points and UI rectangles: the conversions widgets use to find where a pointer is
// inside them (through their canvas's camera, or none for an overlay).
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

class RectTransform;
class Camera;

// The screen point in rect's local units (false when the rect's plane cannot be reached).
bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen, Vector2& local);
// Whether the screen point lies inside rect.
bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen);
// A world point of a canvas's plane to screen pixels through rect's canvas.
Vector2 WorldToScreenPoint(RectTransform& rect, Vector3 world);

}  // namespace engine
