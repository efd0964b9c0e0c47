#pragma once

#include <filesystem>

// Where the staged sounds are (set by the build, see area.cmake).
inline std::filesystem::path soundStageFolder()
{
    return ZK4_SFX_STAGE_DIR;
}

// A build that generates its own sounds must have them; one that borrows another build's stage
// skips the file tests when there is none.
#ifdef ZK4_SFX_STAGE_BUILT
#define SKIP_WITHOUT_SOUND_STAGE() (void)0
#else
#define SKIP_WITHOUT_SOUND_STAGE()                                                         \
    if (!std::filesystem::is_directory(soundStageFolder()))                                \
        GTEST_SKIP() << "this build generates no data and found no staged sounds at " << soundStageFolder()
#endif
