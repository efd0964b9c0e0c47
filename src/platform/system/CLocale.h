#pragma once
// Switches the calling thread to the C locale for as long as the object lives, so that "%.8lf"
// writes and reads a full stop under any process locale.
#include <locale.h>

namespace platform {

class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous;
};

}  // namespace platform
