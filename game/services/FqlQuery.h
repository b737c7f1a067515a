// The one FQL query form the social-network stand-in answers:
//   "select FIELD from TABLE where uid == UID"
// FIELD and TABLE are words (letters, digits, "_"), UID 1 to 19 digits, single spaces between.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct FqlQuery {
    std::string field;
    std::string table;
    std::string uid;
};

// The query's parts, or nothing when the text is not of that form.
std::optional<FqlQuery> parseFqlQuery(std::string_view text);
