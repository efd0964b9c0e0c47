#pragma once
// Atoms and gift boxes fall straight down at their own speed and are lost below the field.
namespace fallingPickup {

constexpr double LOST_BELOW_Y = 500.0;

}  // namespace fallingPickup
