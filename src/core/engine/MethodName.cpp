#include "core/engine/MethodName.h"

#include <string_view>

namespace {
// Position of the first '(' outside template brackets, or npos.
size_t parameterListStart(std::string_view s)
{
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') ++depth;
        if (s[i] == '>' && depth > 0) --depth;
        if (s[i] == '(' && depth == 0) return i;
    }
    return s.find('(');  // unbalanced brackets (operator<): the first parenthesis
}

// Position after the last blank outside template brackets (the end of the return type), or 0.
size_t nameStart(std::string_view s)
{
    int depth = 0;
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == '>') ++depth;
        if (s[i] == '<' && depth > 0) --depth;
        if (s[i] == ' ' && depth == 0) return i + 1;
    }
    return 0;
}
}  // namespace

std::string qelMethodName(const char* prettyFunction)
{
    std::string_view s(prettyFunction);
    size_t paren = parameterListStart(s);
    if (paren != std::string_view::npos) s = s.substr(0, paren);
    return std::string(s.substr(nameStart(s)));
}
