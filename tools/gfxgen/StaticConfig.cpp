#include "StaticConfig.h"

std::string StaticConfig::text() {
    // The reader keeps spaces around "=" and has no comment syntax, so the file is bare lines.
    return "[Language]\n"
           "bMultilanguage=Yes\n"
           "singleLanguage=0\n"
           "[Edition]\n"
           "bHoliday=No\n"
           "[Graphics]\n"
           "ditherDepth=15\n"
           "[Input]\n"
           "hardwareMouseScaling=1.0\n";
}
