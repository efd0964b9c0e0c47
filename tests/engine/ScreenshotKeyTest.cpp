/*
 * Presses F9 on the running engine's keyboard device, steps frames, and counts the picture files
 * that appear in the user folder. countFiles looks only at that folder's own entries, and its
 * extension includes the dot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/engine/Qel.h"
#include "media/input/QelInput.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyboardDevice.h"
#include "support/HeadlessEngine.h"

namespace {

int countFiles(const std::filesystem::path& folder, const std::string& extension)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension) ++count;
    return count;
}

TEST(ScreenshotKey, F9SavesOncePerPressAsBmpOrWithRightShiftAsTga)
{
    HeadlessEngine engine;
    engine.start();
    platform::KeyboardDevice& keyboard = *qel->pQelInput->keyboardDevice;

    keyboard.setKey(platform::KEY_F9, true);
    engine.runFrames(3);  // held down: one shot
    // The release gets a frame of its own so that the engine sees the key up before the next
    // press.
    keyboard.setKey(platform::KEY_F9, false);
    engine.runFrames(1);
    EXPECT_EQ(countFiles(engine.userFolder(), ".bmp"), 1);

    keyboard.setKey(platform::KEY_RIGHT_SHIFT, true);
    keyboard.setKey(platform::KEY_F9, true);
    engine.runFrames(1);
    EXPECT_EQ(countFiles(engine.userFolder(), ".tga"), 1);
    EXPECT_EQ(countFiles(engine.userFolder(), ".bmp"), 1);
}

}  // namespace
