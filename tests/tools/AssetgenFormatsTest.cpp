// The generator's writers: PVR and "KXZ!" container, sheet packing and its property list,
// wave files, PNG, and that every writer gives equal bytes for equal input.
#include "tools/assetgen/Art.h"
#include "tools/assetgen/FontRenderer.h"
#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/PvrKxz.h"
#include "tools/assetgen/SheetPacker.h"
#include "tools/assetgen/WaveSynth.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstring>
#include <filesystem>

namespace assetgen {
namespace {

// Fills with i*37+11 modulo 256, so neighbouring bytes differ and a shifted or swapped byte shows
// up in a comparison.
Image pattern(int w, int h) {
  Image image(w, h);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return image;
}

TEST(AssetgenPvr, HeaderDescribesOneUncompressedLevel) {
  const Image image = pattern(8, 4);
  const std::vector<std::uint8_t> pvr = encodePvr(image);
  const auto header = readPvrHeader(pvr);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->width, 8u);
  EXPECT_EQ(header->height, 4u);
  EXPECT_EQ(header->pixelType, kPvrRGBA8888);
  // 8 × 4 pixels × 4 bytes is 128 bytes.
  EXPECT_EQ(header->dataLength, 8u * 4u * 4u);
  EXPECT_NE(header->alphaMask, 0u);
  // A fixed 52-byte header comes right before the pixel data.
  ASSERT_EQ(pvr.size(), 52u + header->dataLength);
  // The bytes stay in R G B A order, top row first.
  EXPECT_EQ(std::memcmp(pvr.data() + 52, image.pixels.data(), image.pixels.size()), 0);
}

TEST(AssetgenKxz, ContainerHeaderAndRoundTrip) {
  const std::vector<std::uint8_t> data = encodePvr(pattern(16, 16));
  const std::vector<std::uint8_t> file = wrapKxz(data);
  ASSERT_GT(file.size(), 16u);
  EXPECT_EQ(std::memcmp(file.data(), "KXZ!", 4), 0);
  // Header fields are big-endian pairs of bytes. Bytes 12 to 15 hold the length of the data before
  // wrapping.
  EXPECT_EQ(file[4] << 8 | file[5], 0);  // zlib
  EXPECT_LE(file[6] << 8 | file[7], 2);  // version
  const std::uint32_t length = (file[12] << 24) | (file[13] << 16) | (file[14] << 8) | file[15];
  EXPECT_EQ(length, data.size());
  EXPECT_EQ(unwrapKxz(file), data);
}

TEST(AssetgenKxz, RefusesDamagedContainers) {
  std::vector<std::uint8_t> file = wrapKxz({1, 2, 3, 4});
  // Each case breaks one thing: an empty input, the last magic byte, a version of 3 (past the 2
  // allowed above), and a compressed stream cut short.
  EXPECT_FALSE(unwrapKxz({}));
  auto badMagic = file;
  badMagic[3] = '?';
  EXPECT_FALSE(unwrapKxz(badMagic));
  auto badVersion = file;
  badVersion[7] = 3;
  EXPECT_FALSE(unwrapKxz(badVersion));
  auto truncated = file;
  truncated.resize(truncated.size() - 3);
  EXPECT_FALSE(unwrapKxz(truncated));
}

TEST(AssetgenPacker, FramesLieInsideThePowerOfTwoTextureWithoutOverlap) {
  std::vector<NamedImage> images;
  for (int i = 0; i < 40; ++i)
    images.push_back({"f" + std::to_string(i) + ".png", pattern(5 + (i * 7) % 30, 4 + (i * 11) % 25)});
  const auto sheet = packSheet(images, 2, 1024);
  ASSERT_TRUE(sheet);
  const int w = sheet->texture.width, h = sheet->texture.height;
  // w & (w - 1) is zero only for powers of two (or zero), e.g. 64 & 63 = 0, while 48 & 47 = 32.
  EXPECT_EQ(w & (w - 1), 0);
  EXPECT_EQ(h & (h - 1), 0);
  ASSERT_EQ(sheet->frames.size(), images.size());
  for (std::size_t a = 0; a < sheet->frames.size(); ++a) {
    const PackedFrame& f = sheet->frames[a];
    // With padding 2, every frame keeps 2 pixels from each texture edge.
    EXPECT_GE(f.x, 2);
    EXPECT_GE(f.y, 2);
    EXPECT_LE(f.x + f.width + 2, w);
    EXPECT_LE(f.y + f.height + 2, h);
    for (std::size_t b = a + 1; b < sheet->frames.size(); ++b) {
      const PackedFrame& g = sheet->frames[b];
      // Two frames are apart when, on at least one axis, the padding of 2 fits between them.
      const bool apart = f.x + f.width + 2 <= g.x || g.x + g.width + 2 <= f.x || f.y + f.height + 2 <= g.y ||
                         g.y + g.height + 2 <= f.y;
      EXPECT_TRUE(apart) << f.name << " touches " << g.name;
    }
  }
  // The pixels arrive where the frame says.
  const PackedFrame& first = sheet->frames.front();
  const Image& src = images[0].image;
  ASSERT_EQ(first.name, images[0].name);
  // The first packed frame keeps the first image's name, and its top-left pixel is that image's
  // top-left pixel.
  EXPECT_EQ(std::memcmp(sheet->texture.at(first.x, first.y), src.at(0, 0), 4), 0);
  // A 32-pixel limit cannot hold these 40 frames, so packing must fail rather than overflow.
  EXPECT_FALSE(packSheet(images, 2, 32));
}

TEST(AssetgenPacker, PropertyListIsFormatTwoWithUntrimmedUnrotatedFrames) {
  // The ampersand in "b & c.png" checks that frame names survive XML escaping and come back
  // unchanged.
  const auto sheet = packSheet({{"a.png", pattern(10, 6)}, {"b & c.png", pattern(3, 3)}}, 1, 64);
  ASSERT_TRUE(sheet);
  const std::string text = sheetPlist(*sheet, "x.pvr.kxz");
  plist_t root = nullptr;
  plist_from_xml(text.data(), static_cast<std::uint32_t>(text.size()), &root);
  ASSERT_NE(root, nullptr);
  auto stringOf = [](plist_t node) {
    char* s = nullptr;
    plist_get_string_val(node, &s);
    std::string out = s ? s : "";
    free(s);
    return out;
  };
  plist_t metadata = plist_dict_get_item(root, "metadata");
  std::uint64_t format = 0;
  plist_get_uint_val(plist_dict_get_item(metadata, "format"), &format);
  EXPECT_EQ(format, 2u);
  EXPECT_EQ(stringOf(plist_dict_get_item(metadata, "textureFileName")), "x.pvr.kxz");
  plist_t frames = plist_dict_get_item(root, "frames");
  ASSERT_EQ(plist_dict_get_size(frames), 2u);
  plist_t a = plist_dict_get_item(frames, "a.png");
  ASSERT_NE(a, nullptr);
  const PackedFrame& fa = sheet->frames[0];
  // The rectangle is written as "{{x,y},{w,h}}", with the packed position and the full source
  // size.
  EXPECT_EQ(stringOf(plist_dict_get_item(a, "frame")), "{{" + std::to_string(fa.x) + "," + std::to_string(fa.y) + "},{10,6}}");
  EXPECT_EQ(stringOf(plist_dict_get_item(a, "sourceSize")), "{10,6}");
  EXPECT_EQ(stringOf(plist_dict_get_item(a, "offset")), "{0,0}");
  std::uint8_t rotated = 1;
  plist_get_bool_val(plist_dict_get_item(a, "rotated"), &rotated);
  EXPECT_EQ(rotated, 0);
  EXPECT_NE(plist_dict_get_item(frames, "b & c.png"), nullptr);
  plist_free(root);
}

TEST(AssetgenWave, EncodesMonoSixteenBitAndParsesBack) {
  const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768};
  const std::vector<std::uint8_t> wav = encodeWav(samples, kSampleRate);
  // A 44-byte header plus 2 bytes for each mono 16-bit sample, here 54 bytes.
  EXPECT_EQ(wav.size(), 44u + samples.size() * 2);
  const auto info = parseWav(wav);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->sampleRate, kSampleRate);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_EQ(info->frames, samples.size());
  EXPECT_FALSE(parseWav({'R', 'I', 'F', 'F'}));
  auto cut = wav;
  // Cutting to 40 bytes ends inside the 44-byte header.
  cut.resize(40);
  EXPECT_FALSE(parseWav(cut));
}

TEST(AssetgenDeterminism, EqualInputGivesEqualBytes) {
  const FrameEntry& frame = frameCatalogue().front();
  // Scale 2 is painted twice into separate images, and their PNG bytes must match exactly.
  EXPECT_EQ(encodePng(paintFrame(frame, 2)), encodePng(paintFrame(frame, 2)));
  const FontEntry& font = fontCatalogue().front();
  const RenderedFont a = renderFont(font, 1, "p.png");
  const RenderedFont b = renderFont(font, 1, "p.png");
  EXPECT_EQ(a.fntText, b.fntText);
  EXPECT_EQ(a.page, b.page);
  EXPECT_EQ(synthesize("star"), synthesize("star"));
}

TEST(AssetgenImage, BleedingColoursOnlyInvisiblePixelsNextToVisibleOnes) {
  Image image(4, 1);
  image.pixels = {200, 10, 20, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  bleedEdges(image, 2);
  // With reach 2, the colour of pixel 0 spreads into pixels 1 and 2 with their alpha kept at 0.
  // Pixel 3, three steps away, stays all zero.
  const std::vector<std::uint8_t> expected = {200, 10, 20, 255, 200, 10, 20, 0, 200, 10, 20, 0, 0, 0, 0, 0};
  EXPECT_EQ(image.pixels, expected);
}

TEST(AssetgenPng, WritesAndReadsBackStraightAlpha) {
  const Image image = pattern(7, 5);
  // A fixed name in the system's temporary folder, removed before the checks.
  const std::string path = (std::filesystem::temp_directory_path() / "assetgen_png_test.png").string();
  ASSERT_TRUE(writePng(path, image));
  const auto back = readPng(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(back);
  // pattern gives many partial alpha values, so equality shows that colours were neither
  // premultiplied nor altered on the way through.
  EXPECT_EQ(*back, image);
  // Reading the removed path must fail rather than return an image.
  EXPECT_FALSE(readPng(path));
}

}  // namespace
}  // namespace assetgen
