/*
 * Helpers shared by the tile map tests: they write tile pictures, text and byte files, and build
 * TMX map and layer text and TGA headers. In tmxData, layer GIDs pass through gidBytes, then
 * optional compression, then base64Encode. tileColour links each tile index in a written picture
 * to the colour that rendering tests expect.
 */
#include "TMXFixtures.h"

#include "platform/Image.h"

std::string base64Encode(const KxBytes& bytes)
{
    // Standard base64: every 3 input bytes become 4 characters of 6 bits each.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // A short last group is filled with zero bits and padded with '='. Two bytes give 3
        // characters and one '=', and one byte gives 2 characters and '=='.
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= bytes[i + 2];
        out += alphabet[group >> 18 & 63];
        out += alphabet[group >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[group >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return out;
}

KxBytes gidBytes(const std::vector<uint32_t>& gids)
{
    // Each GID becomes 4 bytes, low byte first: for example, GID 258 becomes 02 01 00 00.
    KxBytes bytes;
    for (uint32_t gid : gids)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(gid >> shift));
    return bytes;
}

std::string tmxData(const std::vector<uint32_t>& gids, const std::string& compression)
{
    KxBytes bytes = gidBytes(gids);
    if (compression.empty())
        return "<data encoding=\"base64\">\n   " + base64Encode(bytes) + "\n  </data>";
    // Any non-empty compression name deflates the bytes. The flag passed to deflateBytes says
    // whether the name is "gzip".
    bytes = deflateBytes(bytes, compression == "gzip");
    return "<data encoding=\"base64\" compression=\"gzip\">\n   " + base64Encode(bytes) + "\n  </data>";
}

std::string tmxMap(const std::string& body, const std::string& orientation, int width, int height, int tileWidth,
                   int tileHeight)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"" + orientation +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
           std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\">\n" + body + "\n</map>\n";
}

KxBytes tgaHeader(uint8_t type, int16_t width, int16_t height, uint8_t bitsPerPixel, uint8_t descriptor)
{
    // Writes the 18-byte TGA header with these fields: byte 2 image type, 12–13 width, 14–15
    // height (both low byte first), 16 bits per pixel, 17 descriptor. All other bytes stay zero,
    // so there is no ID field or colour map.
    KxBytes header(18, 0);
    header[2] = type;
    // A width of 2 is written as 2, 0. The uint16_t cast keeps the bit pattern of a negative
    // value.
    header[12] = uint8_t(uint16_t(width) & 0xFF);
    header[13] = uint8_t(uint16_t(width) >> 8);
    header[14] = uint8_t(uint16_t(height) & 0xFF);
    header[15] = uint8_t(uint16_t(height) >> 8);
    header[16] = bitsPerPixel;
    header[17] = descriptor;
    return header;
}

std::array<uint8_t, 3> tileColour(int i)
{
    static const std::array<uint8_t, 3> palette[] = {{200, 40, 40}, {40, 160, 60},  {50, 80, 200},  {220, 200, 40},
                                                     {160, 60, 180}, {40, 180, 190}, {230, 120, 30}, {120, 120, 120}};
    // Tile index i takes entry i % 8, so tile 9 repeats tile 1's colour.
    return palette[i % 8];
}

std::string writeTilesetImage(const std::string& path, int columns, int rows, int tile, int spacing, int margin)
{
    // The margin applies on both sides and spacing only between tiles: 4 columns of 16 with
    // spacing 2 and margin 1 give 2 + 64 + 6 = 72.
    int width = 2 * margin + columns * tile + (columns - 1) * spacing;
    int height = 2 * margin + rows * tile + (rows - 1) * spacing;
    // The buffer starts zero-filled, so margins and gaps stay transparent black.
    std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            std::array<uint8_t, 3> colour = tileColour(row * columns + column);
            int left = margin + column * (tile + spacing);
            int top = margin + row * (tile + spacing);
            for (int y = 0; y < tile; ++y)
                for (int x = 0; x < tile; ++x) {
                    uint8_t* p = rgba.data() + (size_t(top + y) * width + left + x) * 4;
                    // Each tile's top-left pixel is white, and the rest take the tile's palette
                    // colour, all fully opaque.
                    bool corner = x == 0 && y == 0;
                    p[0] = corner ? 255 : colour[0];
                    p[1] = corner ? 255 : colour[1];
                    p[2] = corner ? 255 : colour[2];
                    p[3] = 255;
                }
        }
    platform::Image(width, height, std::move(rgba)).writePNG(path);
    return path;
}

std::string writeText(const std::string& path, const std::string& text)
{
    return writeBytes(path, KxBytes(text.begin(), text.end()));
}
