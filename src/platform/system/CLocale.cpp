#include "platform/system/CLocale.h"

namespace platform {

namespace {
locale_t cLocale()
{
    // Created once and kept for the whole run; newlocale cannot fail for "C".
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}
}  // namespace

CLocaleScope::CLocaleScope() : previous(uselocale(cLocale())) {}

CLocaleScope::~CLocaleScope()
{
    uselocale(previous);
}

}  // namespace platform
