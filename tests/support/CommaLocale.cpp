#include "support/CommaLocale.h"

#include <stdlib.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace {
bool compiledGermanLocale()
{
    static TempFolder folder;
    static const bool ok = [] {
        std::string command = "localedef -i de_DE -f UTF-8 '" + folder.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return false;
        setenv("LOCPATH", folder.path().c_str(), 1);
        return true;
    }();
    return ok;
}
}  // namespace

CommaLocale::CommaLocale()
{
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && compiledGermanLocale())
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    switched = std::string(text) == "0,5";
}

CommaLocale::~CommaLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
