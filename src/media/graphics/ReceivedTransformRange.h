#pragma once
// The transforms a peer's record may give a renderable. Far wider than anything the game's own
// objects use (the field is about 640 by 480, the art drawn at a scale near 1), and narrow enough
// that the game's own post-scales and parent matrices on top (a quarter to a few times) still
// leave a world matrix whose inverse is found in floats: a record that is taken never leaves the
// object one ordinary call from "Matrix inversion failed."
#include "platform/gfx/Vector3.h"

class ReceivedTransformRange {
public:
    // About 150 screens from the centre of the field.
    static constexpr float MAX_POSITION = 100000.0f;
    // Radians: some 160 turns.
    static constexpr float MAX_ROTATION = 1000.0f;
    static constexpr float MAX_SCALE = 1000.0f;
    // The smallest scale other than 0; a scale of 0 leaves no inverse and is refused where one is kept.
    static constexpr float MIN_SCALE = 0.001f;

    // Why the transform lies outside the range, or null when it is inside.
    static const char* faultOf(const Vector3& position, const Vector3& rotation, const Vector3& scale);
};
