#pragma once
// Runs a piece of a test as a user without any special rights, so that file modes hold even when
// the tests run as root: in a forked child that drops to an unprivileged user id first (or as it
// stands, when the tests run unprivileged already).
#include <filesystem>
#include <functional>
#include <string>

#include <sys/types.h>

// The user id the child runs as: "nobody" as root, else the current one.
uid_t unprivilegedUid();
gid_t unprivilegedGid();
// The function's result, whatever its value. The child ends when the function returns or throws
// and never runs on into the test. The test fails, and -1 is returned, when the child could not
// drop its rights, could not enter the test's folder (which holds the files the function works
// on), threw or did not end normally.
int runUnprivileged(const std::filesystem::path& testFolder, const std::function<int()>& body);
// Gives path to the unprivileged user (nothing to do when the tests run unprivileged); false on failure.
bool giveToUnprivileged(const std::string& path);
