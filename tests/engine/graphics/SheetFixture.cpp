/*
 * Builds the test sprite sheet in memory. The quadrant picture is copied into a 64 x 64 RGBA
 * buffer once upright and once turned, and a format-2 property list names those regions plus a
 * trimmed quarter. sheetAsPVR wraps the same buffer in a PVR file, either as it is or repacked to
 * 16 bits a pixel.
 */
#include "SheetFixture.h"

namespace {

void put(KxBytes& rgba, int side, int x, int y, const uint8_t* pixel)
{
    for (int c = 0; c < 4; ++c)
        rgba[(size_t(y) * side + x) * 4 + c] = pixel[c];
}

std::string rectString(int x, int y, int w, int h)
{
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

KxValue frame(const std::string& rect, bool rotated, const std::string& offset, const std::string& size)
{
    KxValue f;
    f.set("frame", rect);
    f.set("rotated", rotated);
    f.set("offset", offset);
    f.set("sourceSize", size);
    return f;
}

} // namespace

TestPicture quadrantPicture(int w, int h)
{
    static const uint8_t colors[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    TestPicture p{w, h, KxBytes(size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(p.rgba, w, x, y, colors[(y >= h / 2) * 2 + (x >= w / 2)]);
    return p;
}

TestSheet makeTestSheet(int scale)
{
    TestSheet sheet;
    sheet.rgba.assign(size_t(TestSheet::kSide) * TestSheet::kSide * 4, 0);
    TestPicture picture = quadrantPicture(16 * scale, 8 * scale);
    int w = picture.width;
    int h = picture.height;
    // Upright at (0, 0); turned at (w + 4, 0): region pixel (rx, ry) shows picture (ry, h - 1 - rx).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(sheet.rgba, TestSheet::kSide, x, y, &picture.rgba[(size_t(y) * w + x) * 4]);
    // The turned region starts 4 columns after the upright one and is h wide and w tall. At scale
    // 1 it covers x 20 to 27 and rows 0 to 15, and its pixel (0, 0) shows the picture's
    // bottom-left, which is blue.
    int turnedX = w + 4;
    for (int ry = 0; ry < w; ++ry)
        for (int rx = 0; rx < h; ++rx)
            put(sheet.rgba, TestSheet::kSide, turnedX + rx, ry, &picture.rgba[(size_t(h - 1 - rx) * w + ry) * 4]);

    std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
    KxValue frames;
    frames.set("upright.png", frame(rectString(0, 0, w, h), false, "{0,0}", size));
    // The rectangle lists the unturned w x h sides, although the stored pixels run h wide and w
    // tall.
    frames.set("turned.png", frame(rectString(turnedX, 0, w, h), true, "{0,0}", size));
    // The top-right quarter of the upright picture, its centre a quarter right and up of the original's.
    frames.set("trimmed.png", frame(rectString(w / 2, 0, w / 2, h / 2), false,
                                    "{" + std::to_string(w / 4) + "," + std::to_string(h / 4) + "}", size));
    KxValue metadata;
    metadata.set("format", 2);
    sheet.frames.set("frames", frames);
    sheet.frames.set("metadata", metadata);
    return sheet;
}

KxBytes sheetAsPVR(const TestSheet& sheet, uint32_t pixelType)
{
    if (pixelType == 0x12)
        return makePVR(TestSheet::kSide, TestSheet::kSide, 0x12, sheet.rgba);
    KxBytes packed;
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        const uint8_t* p = &sheet.rgba[i];
        // Each channel keeps its high nibble, with red highest, and the 16-bit value is stored low
        // byte first. Opaque red becomes 0xF00F, stored as 0x0F then 0xF0.
        uint16_t v = uint16_t((p[0] >> 4) << 12 | (p[1] >> 4) << 8 | (p[2] >> 4) << 4 | (p[3] >> 4));
        packed.push_back(v & 0xFF);
        packed.push_back(v >> 8);
    }
    return makePVR(TestSheet::kSide, TestSheet::kSide, 0x10, packed);
}
