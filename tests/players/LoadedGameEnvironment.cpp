#include "game/GameFixture.h"

namespace {

::testing::Environment* const loadedGame = ::testing::AddGlobalTestEnvironment(new LoadedGame);

}  // namespace
