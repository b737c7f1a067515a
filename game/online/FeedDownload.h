// Fetching one of the maker's feeds: a plain GET through the platform's HTTP client. No
// answer, or a status other than 2xx, is logged and gives no document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// what names the feed in the log; the reason goes to reason when given.
std::optional<std::vector<uint8_t>> fetchFeed(const std::string& url, const char* what,
                                              std::string* reason = nullptr);
