#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Synthesised instrument voices. Each renders one hit or one note (mono, peak near 1) including
// its release tail; `seconds` is how long the note is held.

std::vector<float> kickDrum(int rate, double punch = 1.0);
std::vector<float> snareDrum(int rate, std::uint32_t seed, double tone = 1.0);
std::vector<float> handClap(int rate, std::uint32_t seed);
std::vector<float> hiHat(int rate, bool open, std::uint32_t seed);
std::vector<float> crashCymbal(int rate, double seconds, std::uint32_t seed);
std::vector<float> timpani(int rate, double hz, double seconds);
std::vector<float> tomDrum(int rate, double hz);

std::vector<float> funkBass(int rate, double hz, double seconds, double brightness);
std::vector<float> chipBass(int rate, double hz, double seconds);
std::vector<float> electricPiano(int rate, double hz, double seconds);
std::vector<float> mutedGuitar(int rate, double hz, double seconds, std::uint32_t seed);
std::vector<float> brass(int rate, double hz, double seconds);
std::vector<float> pulseLead(int rate, double hz, double seconds, double duty, double vibratoDepth);
std::vector<float> synthLead(int rate, double hz, double seconds);
std::vector<float> warmPad(int rate, double hz, double seconds);
std::vector<float> bell(int rate, double hz, double seconds);

// Adds src, scaled, into dst from frame `start`, growing dst when needed.
void mixInto(std::vector<float>& dst, std::size_t start, const std::vector<float>& src, float gain);

// Console-style drums: a pulse kick and stepped noise.
std::vector<float> chipKick(int rate);
std::vector<float> chipNoise(int rate, double seconds, double brightnessHz, std::uint32_t seed);
