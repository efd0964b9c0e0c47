#include "game/objects/PingPong.h"

#include "platform/system/Random.h"

PingPong::PingPong(i32 minimum, i32 maximum, i32 value, i32 direction)
{
    init(minimum, maximum, value, direction);
}

void PingPong::init(i32 minimum_, i32 maximum_, i32 value_, i32 direction_)
{
    minimum = minimum_;
    maximum = maximum_;
    if (value_ == -1) {
        // The draw is made whatever the range, so that the draws after it stay the same; an empty
        // range (a one-image animation) starts at its minimum instead of dividing by zero.
        const i32 draw = platform::random();
        const i32 range = maximum - minimum;
        value = range > 0 ? minimum + draw % range : minimum;
    } else {
        value = value_;
    }
    direction = direction_ != 0 ? direction_ : 2 * (platform::random() % 2) - 1;
}

i32 PingPong::step()
{
    if (value <= minimum) direction = 1;
    if (value >= maximum) direction = -1;
    value += direction;
    if (value < minimum) value = minimum;
    if (value > maximum) value = maximum;
    return value;
}
