#pragma once
// The angles of the game's rings, fans, bursts and rotation strips are single-precision values
// widened to double, so that every turn built from them lands on exactly the same numbers.
#include <numbers>

namespace angles {

constexpr double HALF_PI = double(std::numbers::pi_v<float> / 2);  // 1.5707963705062866
constexpr double PI = double(std::numbers::pi_v<float>);           // 3.1415927410125732
constexpr double TWO_PI = double(std::numbers::pi_v<float> * 2);   // 6.2831854820251465

static_assert(HALF_PI == 1.5707963705062866);
static_assert(PI == 3.1415927410125732);
static_assert(TWO_PI == 6.2831854820251465);

}  // namespace angles
