#pragma once

#include "Artwork.h"

#include <functional>
#include <string>
#include <vector>

// Every file the generator makes: its name (an archive path, or a file name in the working
// folder) and how to make it. Jobs are independent so they can run on any thread.
class AssetCatalog {
public:
    enum class Place { Archive, WorkingFolder };
    enum class Encoding { Tga, Jpeg, Text };

    struct Job {
        std::string path;
        Place place = Place::Archive;
        Encoding encoding = Encoding::Tga;
        std::function<Artwork()> draw;
        std::function<std::string()> text;
    };

    void tga(std::string path, std::function<Artwork()> draw, Place place = Place::Archive);
    void jpeg(std::string path, std::function<Artwork()> draw);
    void text(std::string path, std::function<std::string()> make, Place place);

    const std::vector<Job>& jobs() const { return list; }

    // Registers every asset the game needs.
    static AssetCatalog full();

private:
    std::vector<Job> list;
};
