/*
 * Tries the installed de_DE.UTF-8 first; if setlocale refuses it, localedef compiles one into a
 * temporary folder, LOCPATH is pointed there and setlocale is tried again. Whether that worked is
 * judged by the text printf produces, not by setlocale's result.
 */
#include "support/CommaLocale.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "support/TempFolder.h"

extern char** environ;

namespace {
// Runs localedef directly (no shell), its output discarded; true when it succeeded.
bool runLocaledef(const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "localedef", input = "-i", inputName = "de_DE", charmap = "-f", charmapName = "UTF-8";
    char* argv[] = {program.data(), input.data(), inputName.data(), charmap.data(), charmapName.data(),
                    const_cast<char*>(output.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "localedef", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // The child must be waited for: the locale is complete only once localedef has exited, and an
    // end by signal or a nonzero status counts as failure.
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool compiledGermanLocale()
{
    static TempFolder folder;
    // Runs once per program and keeps a failure too, so later objects do not start localedef
    // again.
    static const bool ok = [] {
        if (!runLocaledef(folder.file("de_DE.UTF-8"))) return false;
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
    // With a comma locale 0.5 prints as "0,5"; under "C" it stays "0.5" and active() is false.
    switched = std::string(text) == "0,5";
}

CommaLocale::~CommaLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
