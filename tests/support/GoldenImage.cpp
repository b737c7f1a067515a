/*
 * Compares a picture with a golden PNG under tests/golden, allowing every channel to differ by up
 * to tolerance. On any failure after the picture is found to be non-null, the actual picture is
 * written beside the golden as .actual.png for inspection. When the golden is missing and
 * KX_UPDATE_GOLDEN is 1, the actual picture becomes the golden and the check passes.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string actualPath(const std::string& goldenFile)
{
    // Drops the last four characters, taken to be ".png": a/b.png gives a/b.actual.png.
    return goldenFile.substr(0, goldenFile.size() - 4) + ".actual.png";
}

bool updating()
{
    const char* value = std::getenv("KX_UPDATE_GOLDEN");
    // Only the exact value "1" counts.
    return value && std::string(value) == "1";
}

testing::AssertionResult failWithActual(const std::string& path, const platform::Image& actual,
                                        const std::string& why)
{
    std::string written = actualPath(path);
    std::error_code ignored;
    // The folder may not exist when the golden is missing; failing to make it shows up as writePNG
    // failing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string note = actual.writePNG(written) ? "actual image written to " + written
                                                : "could not write " + written;
    return testing::AssertionFailure() << why << " (" << path << "); " << note;
}

} // namespace

std::string goldenPath(const std::string& name)
{
    return std::string(KX_SOURCE_DIR) + "/tests/golden/" + name + ".png";
}

testing::AssertionResult matchesGolden(const std::string& name, const platform::Image& actual, int tolerance)
{
    return matchesGoldenFile(goldenPath(name), actual, tolerance);
}

testing::AssertionResult matchesGolden(const std::string& name, int width, int height,
                                       const std::vector<uint8_t>& rgba, int tolerance)
{
    platform::Image actual(width, height, rgba, true);
    // Any picture the Image constructor rejects fails here under the golden's name.
    if (actual.isNull())
        return testing::AssertionFailure() << "no picture to compare with golden " << name;
    return matchesGolden(name, actual, tolerance);
}

testing::AssertionResult matchesGoldenFile(const std::string& path, const platform::Image& actual, int tolerance)
{
    if (actual.isNull())
        return testing::AssertionFailure() << "no picture to compare with " << path;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (!updating())
            return failWithActual(path, actual, "golden image missing; run with KX_UPDATE_GOLDEN=1 to make it");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        if (!actual.writePNG(path))
            return testing::AssertionFailure() << "could not write golden " << path;
        return testing::AssertionSuccess() << "golden written to " << path;
    }

    platform::Image expected = platform::Image::fromFile(path);
    if (expected.isNull())
        return failWithActual(path, actual, "golden image unreadable");
    // Sizes are checked before the pixel loop so that pixel() on both images stays within range.
    if (expected.width() != actual.width() || expected.height() != actual.height())
        return failWithActual(path, actual,
                              "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
                                  " differs from golden " + std::to_string(expected.width()) + "x" +
                                  std::to_string(expected.height()));

    int64_t mismatches = 0;
    int firstX = 0, firstY = 0, worst = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const uint8_t* a = actual.pixel(x, y);
            const uint8_t* e = expected.pixel(x, y);
            int difference = 0;
            for (int c = 0; c < 4; ++c)
                difference = std::max(difference, std::abs(int(a[c]) - int(e[c])));
            if (difference > tolerance) {
                // Only the first pixel over tolerance, in row order from the top left, is kept for
                // the message.
                if (mismatches++ == 0)
                    firstX = x, firstY = y;
                worst = std::max(worst, difference);
            }
        }
    if (mismatches == 0)
        return testing::AssertionSuccess();
    const uint8_t* a = actual.pixel(firstX, firstY);
    const uint8_t* e = expected.pixel(firstX, firstY);
    // A longer message is cut short by snprintf at 200 bytes.
    char detail[200];
    std::snprintf(detail, sizeof detail,
                  "%lld pixels differ by more than %d (worst %d); first at (%d, %d) from the top left: "
                  "actual %d,%d,%d,%d, expected %d,%d,%d,%d",
                  (long long)mismatches, tolerance, worst, firstX, firstY, a[0], a[1], a[2], a[3], e[0],
                  e[1], e[2], e[3]);
    return failWithActual(path, actual, detail);
}
