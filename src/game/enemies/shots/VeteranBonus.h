#pragma once
// Enemy shots fly faster when the first player plays veteran; the second player's difficulty
// plays no part.
namespace veteranBonus {

// The speed with the bonus per difficulty step of the first player.
double boosted(double speed, double bonusPerStep);

}  // namespace veteranBonus
