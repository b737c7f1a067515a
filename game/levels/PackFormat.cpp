/*
 * Implements the pack key formats, the visiting order of a level's blocks and the version
 * comparison. Keys are built with snprintf into a small buffer. Blocks are ordered by a stable
 * sort whose comparator parses "block<digits>" numbers. Versions are compared by walking both
 * strings and reading digit runs as numbers.
 */
#include "PackFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace pack {

namespace {

std::string numbered(const char* format, int n)
{
    // "%.2d" pads to at least two digits: 7 gives "level07" and 123 gives "level123". Any int fits
    // in the 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The number of a "block<digits>" key, none for any other key.
std::optional<unsigned long long> blockNumber(std::string_view key)
{
    constexpr std::string_view prefix = "block";
    // Allowing at most 18 digits keeps the number below 10^18, so the arithmetic below cannot
    // overflow an unsigned long long. "block" with no digits is not numbered.
    if (!key.starts_with(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 18)
        return std::nullopt;
    unsigned long long n = 0;
    for (char c : key.substr(prefix.size())) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        n = n * 10 + unsigned(c - '0');
    }
    return n;
}

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string levelKey(int level)
{
    return numbered("level%.2d", level);
}

std::string starKey(int star)
{
    return numbered("star%.2d", star);
}

int intOf(const KxValue& dictionary, std::string_view key)
{
    return dictionary[key].intValue();
}

std::vector<std::string> orderedBlockKeys(const KxValue& blocks)
{
    std::vector<std::string> keys;
    for (const auto& [key, block] : blocks.dictionaryValue())
        keys.push_back(key);
    // Numbered keys come first, ordered by number, so "block2" sorts before "block10". Keys with
    // equal numbers, such as "block7" and "block07", compare equal to each other, as do unnumbered
    // keys. The stable sort keeps such keys in the order dictionaryValue gives them.
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        const auto na = blockNumber(a);
        const auto nb = blockNumber(b);
        if (na && nb)
            return *na < *nb;
        return na.has_value() && !nb.has_value();
    });
    return keys;
}

int compareVersions(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            // Leading zeros do not make a number larger.
            while (i + 1 < endA && a[i] == '0')
                ++i;
            while (j + 1 < endB && b[j] == '0')
                ++j;
            // After trimming, a longer run is the larger number. In "1.10" against "1.9", the run
            // 10 has 2 digits against 1, so the result is 1.
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            if (const int c = a.substr(i, endA - i).compare(b.substr(j, endB - j)); c != 0)
                return c < 0 ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size())
        return 0;
    // When one string runs out first it sorts first, so "1.2" comes before "1.2a".
    return i == a.size() ? -1 : 1;
}

} // namespace pack
