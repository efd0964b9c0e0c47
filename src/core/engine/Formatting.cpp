/*
 * Turns values into text and picks text apart, keeping no state between calls. The variadic
 * formatter is a thin wrapper over the va_list one, which the console, the error path and the log
 * also use for their own variadic functions. The parsers are lenient: input without a match gives
 * an empty or zero result, not an error.
 */
#include "core/engine/Formatting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/system/CLocale.h"

std::string formatV(const char* format, va_list args)
{
    platform::CLocaleScope cLocale;
    char small[1024];
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy; each way out has to
    // end that copy.
    va_copy(again, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    if (length < 0) {
        va_end(again);
        return std::string();
    }
    // The returned length leaves out the terminator, so 1023 characters still fit, while 1024
    // would lose the last one and take the second pass.
    if (static_cast<size_t>(length) < sizeof small) {
        va_end(again);
        return std::string(small, static_cast<size_t>(length));
    }
    // Longer texts are kept whole rather than cut at a fixed buffer size.
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte is the string's own terminator, which vsnprintf overwrites with another zero.
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

std::string format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    return text;
}

std::string timeStamp(std::time_t time)
{
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[256];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &utc);
    return std::string(text, length);
}

// Halfway from 0x10 to 0x20 a channel gives 0x18. From 200 to 250 with t = 2 it reaches 300 and
// wraps to 44.
u32 lerpColor(u32 a, u32 b, float t)
{
    u32 result = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        int from = static_cast<int>((a >> shift) & 0xFF);
        int to = static_cast<int>((b >> shift) & 0xFF);
        float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
        // Truncation toward zero, then the low 8 bits (channels wrap outside 0..1).
        double whole = std::trunc(static_cast<double>(value));
        if (!std::isfinite(whole)) whole = 0.0;
        // Reduced before the cast, as converting an out-of-range floating value to an integer is
        // undefined. fmod keeps the sign, so -10 stays -10 and becomes 246 once 256 is added.
        double wrapped = std::fmod(whole, 256.0);
        if (wrapped < 0.0) wrapped += 256.0;
        u32 channel = static_cast<u32>(wrapped);
        result |= channel << shift;
    }
    return result;
}

void toLower(std::string& text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// The limit counts bytes of the input, and each can grow to four characters, so the default 64
// gives at most 256 plus the dots. A newline comes out as \x0A; doubling real backslashes keeps
// that distinct from the same four characters typed as text.
std::string quotedForLog(const std::string& text, size_t maxBytes)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string quoted;
    const size_t shown = std::min(text.size(), maxBytes);
    for (size_t i = 0; i < shown; ++i) {
        const u8 byte = u8(text[i]);
        if (byte == '\\') {
            quoted += "\\\\";
        } else if (byte < 0x20 || byte > 0x7E || byte == '\'') {
            quoted += "\\x";
            quoted += HEX[byte >> 4];
            quoted += HEX[byte & 15];
        } else {
            quoted += char(byte);
        }
    }
    if (shown < text.size()) quoted += "...";
    return quoted;
}

// "a\r\nb" returns "a" and leaves "b". Without a newline the whole rest is returned, a trailing
// "\r" included, and the text ends up empty. An empty line and an exhausted text both return "",
// so a caller has to check the text before the call.
std::string popLine(std::string& text)
{
    size_t end = text.find('\n');
    if (end == std::string::npos) {
        std::string line;
        line.swap(text);
        return line;
    }
    std::string line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.erase(0, end + 1);
    return line;
}

int toInt(const std::string& text)
{
    int value = 0;
    if (std::sscanf(text.c_str(), "%d", &value) != 1) return 0;
    return value;
}
