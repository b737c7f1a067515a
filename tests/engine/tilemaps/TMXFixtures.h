// Builders of TMX maps and TGA files for the tile-map tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/graphics/TextureFixtures.h"

// Standard base64 with padding.
std::string base64Encode(const KxBytes& bytes);

// GIDs as little-endian 32-bit words.
KxBytes gidBytes(const std::vector<uint32_t>& gids);

// A data element holding the GIDs: "" plain base64, "gzip" a gzip stream, "zlib" a zlib
// stream (both declared as compression "gzip").
std::string tmxData(const std::vector<uint32_t>& gids, const std::string& compression = "");

// A whole map document around `body`.
std::string tmxMap(const std::string& body, const std::string& orientation = "orthogonal", int width = 4,
                   int height = 3, int tileWidth = 16, int tileHeight = 16);

// A tileset picture of columns x rows square tiles with spacing and margin: tile i is a solid
// colour of a fixed palette with a white pixel in its top-left corner. Returns the path.
std::string writeTilesetImage(const std::string& path, int columns, int rows, int tile, int spacing = 0,
                              int margin = 0);

// The RGB colour of tile i in writeTilesetImage.
std::array<uint8_t, 3> tileColour(int i);

// Writes the text to the file and returns its path.
std::string writeText(const std::string& path, const std::string& text);

// An 18-byte TGA header.
KxBytes tgaHeader(uint8_t type, int16_t width, int16_t height, uint8_t bitsPerPixel, uint8_t descriptor = 0);
