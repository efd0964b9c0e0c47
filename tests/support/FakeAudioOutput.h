#pragma once
// An audio output with no hardware: devices that open or fail as a test says, and a renderer the
// test pulls by hand.
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace testsupport {

class FakeAudioOutput : public platform::AudioOutput {
public:
    explicit FakeAudioOutput(std::vector<std::string> names = {"Speakers", "Headphones"},
                             std::set<int> failing = {})
        : deviceNames(std::move(names)), failingIndices(std::move(failing))
    {
    }

    i32 getDeviceCount() override { return i32(deviceNames.size()); }
    std::string getDeviceName(i32 index) override
    {
        return index >= 0 && index < i32(deviceNames.size()) ? deviceNames[size_t(index)] : "";
    }
    std::string getDriverName() override { return "fake"; }
    bool open(i32 index, i32, Renderer renderer, u32& bufferFrames) override
    {
        openAttempts.push_back(index);
        if (failingIndices.count(index)) return false;
        render = std::move(renderer);
        bufferFrames = 512;
        isOpen = true;
        return true;
    }
    void close() override
    {
        isOpen = false;
        render = nullptr;
    }
    void setPaused(bool value) override { paused = value; }
    void lock() override {}
    void unlock() override {}

    // Pulls frames as a device would; nothing while paused.
    std::vector<i16> pull(u32 frames)
    {
        std::vector<i16> out(size_t(frames) * 2, 0);
        if (isOpen && !paused && render) render(out.data(), frames);
        return out;
    }

    std::vector<std::string> deviceNames;
    std::set<int> failingIndices;  // -1 is the default device
    std::vector<int> openAttempts;
    bool isOpen = false;
    bool paused = false;
    Renderer render;
};

}  // namespace testsupport
