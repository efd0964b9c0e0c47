#pragma once

#include "PcmBuffer.h"

#include <span>
#include <string_view>

// What one generated Ogg file is: its archive path, format and the function that synthesises it.
struct SoundSpec
{
    std::string_view path;
    int rate;
    int channels;
    float quality;               // libvorbisenc VBR quality
    PcmBuffer (*render)(int rate);
    double cost;                 // rough relative work, to start the long jobs first
};

// Every sound sample and music stream the loader reads, at the paths it reads them from.
class SoundCatalogue
{
public:
    static std::span<const SoundSpec> all();
    static const SoundSpec* find(std::string_view path);
};
