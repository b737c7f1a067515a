/*
 * Reads and writes whole files as bytes; text is written through the byte overload.
 */
#include "tools/assetgen/FileIO.h"

#include <fstream>
#include <iterator>

namespace assetgen {

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Truncates any existing file; the result is the stream state, so false means opening or writing
  // failed.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool writeFile(const std::string& path, const std::string& text) {
  return writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Reads to end of file, so an empty file gives an empty vector rather than nullopt.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace assetgen
