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
    // Clang spells an unnamed namespace with a blank and parentheses, which would read as the end of
    // the return type and the parameter list; GCC's spelling has neither.
    std::string text(prettyFunction);
    static constexpr std::string_view CLANG_ANONYMOUS = "(anonymous namespace)";
    for (size_t at = text.find(CLANG_ANONYMOUS); at != std::string::npos; at = text.find(CLANG_ANONYMOUS, at))
        text.replace(at, CLANG_ANONYMOUS.size(), "{anonymous}");
    std::string_view s(text);
    size_t paren = parameterListStart(s);
    if (paren != std::string_view::npos) s = s.substr(0, paren);
    s = s.substr(nameStart(s));
    // Clang binds a returned pointer or reference to the name ("QelBase *Class::method").
    while (!s.empty() && (s.front() == '*' || s.front() == '&')) s.remove_prefix(1);
    return std::string(s);
}
