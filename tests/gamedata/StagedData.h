#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Reads the generated data the way the game's readers do, from the staging folder the generators
// write (archive names as relative paths) and from the program's working folder.
class StagedData {
public:
    struct Skin {
        int left = 0, top = 0, width = 0, height = 0;
    };
    struct Image {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
        std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    };
    // Sections of an ini-style file, in file order, with their keys.
    using Sections = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

    // Finds the data through ZK4_DATA_DIR (the folder of ZK4.dat); nullopt when none was generated.
    static std::optional<StagedData> locate();

    bool hasArchiveFile(const std::string& name) const;
    std::vector<std::uint8_t> readArchiveFile(const std::string& name) const;
    std::vector<std::uint8_t> readWorkingFolderFile(const std::string& name) const;

    // Skins as the texture loader builds them: the skin file's sections, or one whole-image skin.
    std::vector<Skin> skinsOf(const std::string& imageName, int imageWidth, int imageHeight) const;

    static Sections parseIni(const std::vector<std::uint8_t>& text);
    // Uncompressed 32-bit bottom-up TGA only; throws on anything else.
    static Image decodeTga(const std::vector<std::uint8_t>& bytes);
    // Colour JPEG only; throws on anything else.
    static Image decodeJpeg(const std::vector<std::uint8_t>& bytes);
    static Image decode(const std::string& name, const std::vector<std::uint8_t>& bytes);

    const std::filesystem::path& stageFolder() const { return stage; }

private:
    std::filesystem::path stage, workingFolder;
};
