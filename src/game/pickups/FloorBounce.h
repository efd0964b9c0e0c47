#pragma once
// The floor that thrown pick-ups bounce on: a bounce keeps half of the vertical speed, and one
// slower than the rest speed ends the bouncing.
namespace floorBounce {

constexpr double FLOOR_Y = 460.0;
constexpr double REST_SPEED = 0.5;
constexpr double KEPT = 0.5;

}  // namespace floorBounce
