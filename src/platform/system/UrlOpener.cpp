/*
 * Checks an address against the few accepted forms, runs xdg-open on it and blocks until that
 * command ends; a nonzero exit or a death by signal counts as failure.
 */
#include "platform/system/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool mayOpen(const std::string& address)
{
    // A line break anywhere refuses the address, even after an accepted prefix.
    if (address.find_first_of("\r\n") != std::string::npos) return false;
    return startsWith(address, "http://") || startsWith(address, "https://") || address == "./readme.htm";
}

}  // namespace

bool openUrl(const std::string& address)
{
    if (!mayOpen(address)) return false;
    std::string program = "xdg-open";
    std::string argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ) != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
