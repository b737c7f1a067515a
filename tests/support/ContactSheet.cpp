/*
 * Builds the sheet by filling an opaque dark grey canvas and box-averaging each picture into its
 * cell, in reading order.
 */
#include "ContactSheet.h"

#include <cstdint>

namespace {

constexpr int kGap = 4;
constexpr uint8_t kGapGrey = 40;

}  // namespace

platform::Image contactSheet(const std::vector<platform::Image>& pictures, int columns, int shrink)
{
    if (pictures.empty() || columns < 1 || shrink < 1)
        return {};
    // Cells take the first picture's size divided by shrink, rounded down, so leftover edge pixels
    // are dropped.
    int width = pictures[0].width() / shrink, height = pictures[0].height() / shrink;
    for (const platform::Image& picture : pictures)
        if (picture.width() != pictures[0].width() || picture.height() != pictures[0].height())
            return {};
    // Rows round up: 5 pictures in 2 columns make 3 rows.
    int rows = (int(pictures.size()) + columns - 1) / columns;
    // A gap before, between and after the columns: 2 columns 100 wide make 2 * 100 + 3 * 4 = 212
    // pixels.
    int sheetWidth = columns * width + (columns + 1) * kGap;
    int sheetHeight = rows * height + (rows + 1) * kGap;
    std::vector<uint8_t> sheet(size_t(sheetWidth) * size_t(sheetHeight) * 4, kGapGrey);
    // Every byte starts grey; each fourth byte, the alpha, is then set to 255.
    for (size_t k = 3; k < sheet.size(); k += 4)
        sheet[k] = 255;
    for (size_t n = 0; n < pictures.size(); ++n) {
        int left = kGap + int(n % size_t(columns)) * (width + kGap);
        int top = kGap + int(n / size_t(columns)) * (height + kGap);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int sum[4] = {};
                for (int dy = 0; dy < shrink; ++dy)
                    for (int dx = 0; dx < shrink; ++dx) {
                        const uint8_t* p = pictures[n].pixel(x * shrink + dx, y * shrink + dy);
                        for (int c = 0; c < 4; ++c)
                            sum[c] += p[c];
                    }
                uint8_t* out = &sheet[(size_t(top + y) * size_t(sheetWidth) + size_t(left + x)) * 4];
                for (int c = 0; c < 4; ++c)
                    out[c] = uint8_t((sum[c] + shrink * shrink / 2) / (shrink * shrink));
            }
    }
    return platform::Image(sheetWidth, sheetHeight, std::move(sheet));
}
