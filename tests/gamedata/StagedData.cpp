/*
 * Finds the generated game data on disk, reads its files whole as bytes and turns those bytes into
 * ini sections, skin rectangles or pixels. locate() comes first, because it fills the two folders
 * that the reading methods join names to; the parsers and decoders are static and work on bytes
 * alone. Both image decoders produce the same top-first ARGB layout, so their results can be
 * compared directly. Unreadable or malformed input ends in an exception, while absent data is
 * reported by an empty optional.
 */
#include "StagedData.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <jpeglib.h>
#include <stdexcept>

namespace {
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The carriage return is in the set so that files with CRLF line ends parse like those with LF.
// For "  a b\r" the first kept index is 2 and the last is 4, giving the three characters "a b".
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// libjpeg requires its error_exit hook not to return, and the default one ends the process;
// throwing lets decodeJpeg clean up and pass the message on.
[[noreturn]] void jpegError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(message);
}
}  // namespace

std::optional<StagedData> StagedData::locate() {
    const char* dataDir = std::getenv("ZK4_DATA_DIR");
    if (!dataDir || !*dataDir) return std::nullopt;
    StagedData data;
    data.workingFolder = dataDir;
    // By default the stage is sought beside the working folder: "/a/out" gives
    // "/a/gamedata/gfx-stage". A non-empty ZK4_GFX_STAGE replaces this.
    data.stage = data.workingFolder.parent_path() / "gamedata" / "gfx-stage";
    if (const char* stage = std::getenv("ZK4_GFX_STAGE"); stage && *stage) data.stage = stage;
    if (!std::filesystem::is_directory(data.stage / "gfx")) return std::nullopt;
    return data;
}

bool StagedData::hasArchiveFile(const std::string& name) const {
    return std::filesystem::is_regular_file(stage / name);
}

std::vector<std::uint8_t> StagedData::readArchiveFile(const std::string& name) const {
    return readFile(stage / name);
}

std::vector<std::uint8_t> StagedData::readWorkingFolderFile(const std::string& name) const {
    return readFile(workingFolder / name);
}

std::vector<StagedData::Skin> StagedData::skinsOf(const std::string& imageName, int imageWidth, int imageHeight) const {
    const std::string skinFile = imageName + ".ini";
    if (!hasArchiveFile(skinFile)) return {{0, 0, imageWidth, imageHeight}};
    const Sections sections = parseIni(readArchiveFile(skinFile));
    std::vector<Skin> skins;
    for (size_t i = 0; i < sections.size(); ++i) {
        const std::string& name = sections[i].first;
        const auto& keys = sections[i].second;
        // Requiring section i to be "Skin i", counted from 0, keeps each vector index equal to the
        // skin's number. Keys ahead of the first header form an unnamed section 0 and so fail
        // here.
        if (name != "Skin " + std::to_string(i)) throw std::runtime_error(skinFile + ": section '" + name + "' out of order");
        auto get = [&](const char* key) {
            const auto it = keys.find(key);
            if (it == keys.end()) throw std::runtime_error(skinFile + ": " + name + " lacks " + key);
            return std::stoi(it->second);
        };
        skins.push_back({get("left"), get("top"), get("width"), get("height")});
    }
    return skins;
}

StagedData::Sections StagedData::parseIni(const std::vector<std::uint8_t>& bytes) {
    // As the game's reader: a line without "=" is a section header, keys are not trimmed.
    Sections sections;
    std::string text(bytes.begin(), bytes.end());
    size_t start = 0;
    // The bound includes text.size(), so text ending in a newline gives one last empty line, which
    // is skipped; start then passes the end and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            // The first and last characters are dropped without checking that they are brackets:
            // "[Skin 0]" becomes "Skin 0".
            sections.emplace_back(line.size() >= 2 ? line.substr(1, line.size() - 2) : "", std::map<std::string, std::string>{});
        } else {
            if (sections.empty()) sections.emplace_back("", std::map<std::string, std::string>{});
            // Only the first "=" splits, and a repeated key keeps its last value. "left = 5" is
            // stored under "left " with the space, so skinsOf would not find "left".
            sections.back().second[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return sections;
}

StagedData::Image StagedData::decodeTga(const std::vector<std::uint8_t>& b) {
    if (b.size() < 18) throw std::runtime_error("TGA shorter than its header");
    if (b[0] != 0 || b[1] != 0) throw std::runtime_error("TGA has an ID field or a colour map");
    if (b[2] != 2) throw std::runtime_error("TGA is compressed");
    if (b[16] != 32) throw std::runtime_error("TGA depth is not 32 bits");
    if (b[17] & 0x20) throw std::runtime_error("TGA is flipped vertically");
    Image image;
    // Little-endian: bytes 0x40, 0x01 give 320. Values from 0x8000 up turn negative and are
    // rejected below.
    image.width = static_cast<std::int16_t>(b[12] | (b[13] << 8));
    image.height = static_cast<std::int16_t>(b[14] | (b[15] << 8));
    if (image.width <= 0 || image.height <= 0) throw std::runtime_error("TGA has no pixels");
    // An exact match keeps the pixel loop inside the buffer and also refuses trailing data; a 2 by
    // 2 image must be 34 bytes.
    const size_t expected = 18 + static_cast<size_t>(image.width) * image.height * 4;
    if (b.size() != expected) throw std::runtime_error("TGA size does not match its header");
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int fileRow = 0; fileRow < image.height; ++fileRow) {
        const int y = image.height - 1 - fileRow;
        for (int x = 0; x < image.width; ++x) {
            // Bytes are stored blue, green, red, alpha: 01 02 03 FF becomes 0xFF030201.
            const std::uint8_t* p = &b[18 + (static_cast<size_t>(fileRow) * image.width + x) * 4];
            image.pixels[static_cast<size_t>(y) * image.width + x] =
                (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        }
    }
    return image;
}

StagedData::Image StagedData::decodeJpeg(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jerr.error_exit = jpegError;
    jpeg_create_decompress(&cinfo);
    Image image;
    try {
        jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        if (cinfo.progressive_mode) throw std::runtime_error("JPEG is progressive");
        jpeg_start_decompress(&cinfo);
        if (cinfo.output_components != 3) throw std::runtime_error("JPEG is not a colour image");
        image.width = static_cast<int>(cinfo.output_width);
        image.height = static_cast<int>(cinfo.output_height);
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
        while (cinfo.output_scanline < cinfo.output_height) {
            // Taken before the read, since jpeg_read_scanlines advances output_scanline.
            const int y = static_cast<int>(cinfo.output_scanline);
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&cinfo, rows, 1);
            for (int x = 0; x < image.width; ++x)
                image.pixels[static_cast<size_t>(y) * image.width + x] =
                    0xFF000000u | (std::uint32_t(row[x * 3]) << 16) | (std::uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
        }
        jpeg_finish_decompress(&cinfo);
    } catch (...) {
        // cinfo is a C struct with no destructor, so its memory must be released here before
        // rethrowing.
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    jpeg_destroy_decompress(&cinfo);
    return image;
}

StagedData::Image StagedData::decode(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The suffix match is case-sensitive; every other name goes to the TGA decoder.
    if (name.ends_with(".jpg")) return decodeJpeg(bytes);
    return decodeTga(bytes);
}
