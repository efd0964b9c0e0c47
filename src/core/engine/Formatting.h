#pragma once
// Stateless text helpers: printf-style formatting, UTC time stamps, colour blending, small parsers.
// Numbers are always formatted and parsed in the C locale, whatever the process locale is.
#include <cstdarg>
#include <ctime>
#include <string>

#include "core/Types.h"

std::string formatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "%Y-%m-%d %H.%M.%S" in UTC; the dots keep the text usable in file names.
std::string timeStamp(std::time_t time);

// Each ARGB channel a + (b - a) * t, truncated toward zero; outside 0..1 the channels wrap.
u32 lerpColor(u32 a, u32 b, float t);

// Lower-cases A to Z only, byte by byte.
void toLower(std::string& text);

// Cuts the first line (up to "\n", a "\r" before it dropped) off the text and returns it.
std::string popLine(std::string& text);

// Text from outside the program (a peer's bytes, a web server's reply) made fit for one log line:
// a backslash doubled, control bytes, DEL, bytes above 0x7E and the single quote (which encloses
// it in log lines) as \xNN, and cut after maxBytes of the text with "..." added, so that it can
// neither forge a line, nor end its quote, nor flood one.
std::string quotedForLog(const std::string& text, size_t maxBytes = 64);

// The decimal integer at the start of the text (leading blanks skipped), 0 when there is none.
int toInt(const std::string& text);
