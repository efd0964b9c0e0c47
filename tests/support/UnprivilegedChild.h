#pragma once
// Runs a piece of a test as a user without any special rights, so that file modes hold even when
// the tests run as root: in a forked child that drops to an unprivileged user id first (or as it
// stands, when the tests run unprivileged already).
#include <functional>
#include <string>

#include <sys/types.h>

// The user id the child runs as: "nobody" as root, else the current one.
uid_t unprivilegedUid();
gid_t unprivilegedGid();
// The function's result (0 to 255) as the child's exit status; -1 when the child could not drop
// its rights or did not end normally. The child never returns into the test.
int runUnprivileged(const std::function<int()>& body);
// Gives path to the unprivileged user (nothing to do when the tests run unprivileged); false on failure.
bool giveToUnprivileged(const std::string& path);
