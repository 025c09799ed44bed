#pragma once
// Conversions between the engine's float vectors and the board's integer vectors.
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/grid/int_vector3.h"

namespace VectorExtensions {

// Each coordinate to the nearest integer, halves to the even neighbour.
IntVector3 Round(engine::Vector3 v);
IntVector2 RoundToIntVector2(engine::Vector3 v);
IntVector2 Round(engine::Vector2 v);
// The length in the ground plane (y ignored).
float GetMagnitudeXZ(engine::Vector3 v);
// Divided by its magnitude in float arithmetic: (0, 0) gives not-a-number coordinates.
engine::Vector2 Normalize(IntVector2 v);
// The engine's normalisation: a vector not longer than 0.00001 becomes zero.
engine::Vector3 Normalize(IntVector3 v);

}  // namespace VectorExtensions

namespace Extensions {

// Each coordinate clamped on its own.
engine::Vector3 Clamp(engine::Vector3 value, engine::Vector3 min, engine::Vector3 max);

}  // namespace Extensions
