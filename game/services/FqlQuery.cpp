#include "FqlQuery.h"

namespace {

bool isWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Removes `literal` from the front of `text`; false when it is not there.
bool takeLiteral(std::string_view& text, std::string_view literal)
{
    if (!text.starts_with(literal))
        return false;
    text.remove_prefix(literal.size());
    return true;
}

// Removes and returns the longest run of accepted characters at the front of `text`.
std::string takeRun(std::string_view& text, bool (*accepts)(char))
{
    size_t length = 0;
    while (length < text.size() && accepts(text[length]))
        ++length;
    std::string run(text.substr(0, length));
    text.remove_prefix(length);
    return run;
}

} // namespace

std::optional<FqlQuery> parseFqlQuery(std::string_view text)
{
    FqlQuery query;
    if (!takeLiteral(text, "select ") || (query.field = takeRun(text, isWordCharacter)).empty() ||
        !takeLiteral(text, " from ") || (query.table = takeRun(text, isWordCharacter)).empty() ||
        !takeLiteral(text, " where uid == "))
        return std::nullopt;
    query.uid = takeRun(text, isDigit);
    if (query.uid.empty() || query.uid.size() > 19 || !text.empty())
        return std::nullopt;
    return query;
}
