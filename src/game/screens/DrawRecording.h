#pragma once
// The draws a game screen made in a frame that takes a screenshot with alpha. Game objects do all
// their work (moving, colliding, timed events, sounds) in the pass that draws them, so the
// screenshot's second drawing of the frame replays these draws instead of running the objects
// again: the game is the same with or without the screenshot.
#include <functional>
#include <utility>
#include <vector>

class DrawRecording {
public:
    // Keeps a draw for the replay while a recording is being made (the caller still draws it now).
    template <typename Draw>
    static void note(Draw&& draw)
    {
        if (current) current->draws.emplace_back(std::forward<Draw>(draw));
    }

    // Records the draws made until stop(), in place of the last recording.
    void start();
    void stop();
    // The recorded draws again, in their order, once.
    void replay();

private:
    static DrawRecording* current;
    DrawRecording* outer = nullptr;
    std::vector<std::function<void()>> draws;
};
