/*
 * Cuts at the first '(' and keeps what follows the last space: "void Global::initPreLoader()"
 * gives "Global::initPreLoader".
 */
#include "core/MethodName.h"

#include <string_view>

std::string qelMethodName(const char* prettyFunction)
{
    std::string_view s(prettyFunction);
    auto paren = s.find('(');
    if (paren != std::string_view::npos) s = s.substr(0, paren);
    auto space = s.rfind(' ');
    if (space != std::string_view::npos) s = s.substr(space + 1);
    return std::string(s);
}
