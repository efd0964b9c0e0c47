#include "game/screens/DrawRecording.h"

DrawRecording* DrawRecording::current = nullptr;

void DrawRecording::start()
{
    draws.clear();
    outer = current;
    current = this;
}

void DrawRecording::stop()
{
    if (current == this) current = outer;
    outer = nullptr;
}

void DrawRecording::replay()
{
    // Nothing is recorded while replaying: the draws reach the screen only.
    for (const auto& draw : draws) draw();
    draws.clear();
}
