#pragma once
// The attributes a channel can set or slide. Frequency in Hz (0: the source's own rate), volume
// 0 to 1, pan -1 (left) to 1 (right).
namespace platform {

enum class ChannelAttribute { Frequency = 1, Volume = 2, Pan = 3 };

}  // namespace platform
