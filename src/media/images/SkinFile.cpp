/*
 * Looks the entries up by number and takes only their count from the file: three sections are read
 * as "Skin 0", "Skin 1" and "Skin 2".
 */
#include "media/images/SkinFile.h"

#include "core/engine/Formatting.h"
#include "core/files/MemoryIniFile.h"

std::vector<SkinFileEntry> SkinFile::read(MemoryIniFile& file)
{
    const size_t count = file.sections.size();
    std::vector<SkinFileEntry> skins;
    skins.reserve(count);
    for (size_t i = 0; i < count; i++) {
        const std::string section = format("Skin %d", i32(i));
        SkinFileEntry e;
        e.left = file.getInt(section, "left");
        e.top = file.getInt(section, "top");
        e.width = file.getInt(section, "width");
        e.height = file.getInt(section, "height");
        // The adjustments are optional: hasKey() keeps an absent one away from getInt(), where a
        // missing key is fatal, and the entry keeps its 0.
        if (file.hasKey(section, "origin_adjust_x")) e.originAdjustX = file.getInt(section, "origin_adjust_x");
        if (file.hasKey(section, "origin_adjust_y")) e.originAdjustY = file.getInt(section, "origin_adjust_y");
        skins.push_back(e);
    }
    return skins;
}
