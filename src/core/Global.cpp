#include "core/Global.h"

Global* global = nullptr;

std::string appCode()
{
    return "ZK4";
}

std::string dataArchivePath()
{
    return "./" + appCode() + ".dat";
}

// The settings block and the profiles are read here once they exist.
Global::Global() = default;

// Screens, layers, themes and resources are deleted here, in that order, once they exist; the
// profiles and the settings are saved last.
Global::~Global() = default;

void Global::initPreLoader()
{
    // Numbering the class registry, mounting the archive, the progress bar and pointer textures,
    // the context manager and the loading screen come with the parts that build them.
}
