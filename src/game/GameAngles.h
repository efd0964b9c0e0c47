#pragma once
// The angles of the game's rings, fans, bursts and rotation strips are single-precision values
// widened to double, so that every turn built from them lands on exactly the same numbers.
#include <numbers>

namespace angles {

constexpr double HALF_PI = double(std::numbers::pi_v<float> / 2);  // 1.5707963705062866
constexpr double PI = double(std::numbers::pi_v<float>);           // 3.1415927410125732
constexpr double TWO_PI = double(std::numbers::pi_v<float> * 2);   // 6.2831854820251465

// The steps and edges of the rings, fans and bursts.
constexpr double EIGHTH_PI = double(std::numbers::pi_v<float> / 8);                 // 0.39269909262657166
constexpr double QUARTER_PI = double(std::numbers::pi_v<float> / 4);                // 0.7853981852531433
constexpr double THREE_QUARTER_PI = double(std::numbers::pi_v<float> * 3 / 4);      // 2.356194496154785
constexpr double FIFTEEN_SIXTEENTH_PI = double(std::numbers::pi_v<float> * 15 / 16);  // 2.9452431201934814

static_assert(HALF_PI == 1.5707963705062866);
static_assert(QUARTER_PI == 0.7853981852531433);
static_assert(THREE_QUARTER_PI == 2.356194496154785);
static_assert(FIFTEEN_SIXTEENTH_PI == 2.9452431201934814);
static_assert(PI == 3.1415927410125732);
static_assert(TWO_PI == 6.2831854820251465);

}  // namespace angles
