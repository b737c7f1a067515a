// Whole-file reading and writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool writeFile(const std::string& path, const std::string& text);
// Empty optional only when the file cannot be opened; an empty file yields an empty vector.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);

}  // namespace assetgen
