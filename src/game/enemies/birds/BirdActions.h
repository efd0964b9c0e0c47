#pragma once
// What the birds share: their wing beat, laying eggs at random while on screen, being pushed up
// by hits, and puffing into smoke when they die.
#include "core/Types.h"
#include "game/objects/PingPong.h"

class Enemy;
class ResourceHandle;
class SurfaceChain;

namespace birdActions {

constexpr double KNOCK_BACK = 10.0;
constexpr double WANDER_SPEED_BASE = 5.0;

// A wing beat over the chain's images with a random start and direction.
PingPong wingBeat(const SurfaceChain* chain);
// The star system the game is in.
i32 currentSystem();
// The cruising speed of the system's birds.
double cruiseSpeed();
// The chance is drawn every frame, the on-screen test only after it: replays depend on it.
void layEggs(Enemy& bird);
// An egg straight down at a random speed for the system, with its sound.
void dropEgg(const Enemy& bird);
// Smoke and the given sound at the bird.
void puff(const Enemy& bird, ResourceHandle* sound);
// The drops of the common birds: an atom, gift box or roast bird, else coins, else a leg.
void setCommonDrops(Enemy& bird);

}  // namespace birdActions
