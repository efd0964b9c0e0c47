#pragma once

#include <cstdlib>
#include <filesystem>

// Where the build staged the generated sounds: this build's own stage, or, in a build that
// generates no data (the sanitizer build), the stage beside the data folder it was pointed at.
inline std::filesystem::path soundStageFolder()
{
#ifdef ZK4_SFX_STAGE_DIR
    return ZK4_SFX_STAGE_DIR;
#else
    const char* dataDir = std::getenv("ZK4_DATA_DIR");
    return dataDir != nullptr ? std::filesystem::path(dataDir) / ".." / "gamedata" / "sfx-stage" : std::filesystem::path();
#endif
}

#ifdef ZK4_SFX_STAGE_DIR
#define SKIP_WITHOUT_SOUND_STAGE() (void)0
#else
#define SKIP_WITHOUT_SOUND_STAGE()                                                         \
    if (!std::filesystem::is_directory(soundStageFolder()))                                \
        GTEST_SKIP() << "this build generates no data and no staged sounds were found"
#endif
