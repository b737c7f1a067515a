/*
 * Parses BMFont ".fnt" text into per-character definitions, a kerning table, the line height and
 * the page image path, and caches each parsed configuration in a process-wide map under the name
 * it was requested by. kxFNTConfigLoadFile checks that map, configurationWithFNTFile reads the
 * file, parseConfigData splits it into lines, and parseLine sends each line by its prefix to a
 * parser built on components and leadingInteger. Kerning pairs live in a uthash table of heap
 * elements owned by the configuration and freed when it is destroyed.
 */
#include "KxBMFontConfiguration.h"

#include <uthash.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "engine/support/KxConfiguration.h"
#include "engine/support/KxFileUtils.h"
#include "engine/support/KxResourceFailure.h"
#include "platform/KxLog.h"
#include "platform/ReadFile.h"

// Allocated in parseKerningEntry and freed only in purgeKerningDictionary; hh links it into the
// uthash table.
struct KxBMFontConfiguration::KerningElement {
    int32_t key = 0;  // first << 16 | second
    int32_t amount = 0;
    UT_hash_handle hh;
};

namespace {

// A ".fnt" file is a small text; anything far larger is not one.
constexpr size_t kMaxFntFileSize = size_t(4) << 20;

// A function-local static keyed by the name passed to kxFNTConfigLoadFile, not by the resolved
// path; only kxFNTConfigPurgeCache empties it.
std::map<std::string, KxRef<KxBMFontConfiguration>, std::less<>>& configurations()
{
    static std::map<std::string, KxRef<KxBMFontConfiguration>, std::less<>> cache;
    return cache;
}

// The line cut at every "=": component 0 is the keyword part, component k the k-th value
// followed by the next key's name.
std::vector<std::string_view> components(std::string_view line)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // For example, "char id=32 x=0" becomes "char id", "32 x" and "0"; a line with no "=" gives a
    // single component.
    for (size_t eq = line.find('='); eq != std::string_view::npos; eq = line.find('=', start)) {
        parts.push_back(line.substr(start, eq - start));
        start = eq + 1;
    }
    parts.push_back(line.substr(start));
    return parts;
}

// The leading integer (blanks skipped, optional sign), clamped to 32 bits; 0 without digits.
int32_t leadingInteger(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    int64_t value = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        value = std::min<int64_t>(value * 10 + (s[i] - '0'), int64_t(INT32_MAX) + 1);
    value = negative ? -value : value;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // For example, "fonts/a.fnt" gives "fonts/", and a bare "a.fnt" gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

KxBMFontConfiguration::~KxBMFontConfiguration()
{
    // The destructor frees every kerning element.
    purgeKerningDictionary();
}

KxRef<KxBMFontConfiguration> KxBMFontConfiguration::configurationWithFNTFile(const std::string& fntFile)
{
    std::string path = KxFileUtils::fullPathFromRelativePath(fntFile);
    // The file read (the "-hd" one at scale 2) is the one its errors name; its page image
    // lies in the same folder.
    const std::string read = folderOf(fntFile) + std::filesystem::path(path).filename().string();
    // Nothing is read (nullopt) when the file cannot be read; the size limit passed is
    // kMaxFntFileSize.
    std::optional<std::vector<uint8_t>> bytes = platform::readFile(path, kMaxFntFileSize);
    if (!bytes) {
        KXLOGERROR("KxBMFontConfiguration: cannot read the font file %s", read.c_str());
        return nullptr;
    }
    auto config = kxMake<KxBMFontConfiguration>();
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!config->parseConfigData(text, read, KxConfiguration::sharedConfiguration()->maxTextureSize()))
        return nullptr;
    return config;
}

bool KxBMFontConfiguration::parseConfigData(std::string_view text, const std::string& fntFile, int maxTextureSize)
{
    size_t start = 0;
    int lineNumber = 1;
    // The test is "<=" so a last line without a newline is still parsed; a trailing newline yields
    // one final empty line, which parseLine accepts.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // The first refused line stops the parse; line numbers count from 1.
        if (!parseLine(text.substr(start, end - start), fntFile, maxTextureSize)) {
            KXLOGERROR("KxBMFontConfiguration: %s refused at line %d", fntFile.c_str(), lineNumber);
            return false;
        }
        start = end + 1;
        ++lineNumber;
    }
    // A file that parses but has no page line is refused.
    if (atlasName_.empty()) {
        KXLOGERROR("KxBMFontConfiguration: %s names no page image", fntFile.c_str());
        return false;
    }
    return true;
}

bool KxBMFontConfiguration::parseLine(std::string_view line, const std::string& fntFile, int maxTextureSize)
{
    if (line.starts_with("info face"))
        return true;
    if (line.starts_with("common lineHeight"))
        return parseCommonArguments(line, maxTextureSize);
    if (line.starts_with("page id"))
        return parseImageFileName(line, fntFile);
    // This test must come before the "char" one, because "chars count=..." also begins with
    // "char".
    if (line.starts_with("chars c"))
        return true;
    if (line.starts_with("char"))
        return parseCharacterDefinition(line);
    if (line.starts_with("kernings count"))
        return true;
    if (line.starts_with("kerning first"))
        return parseKerningEntry(line);
    // Lines with any other prefix are ignored.
    return true;
}

// The padding comes from component 10, the value after the tenth "=", cut at its first space;
// "1,2,3,4 spacing" reads as 1, 2, 3, 4 and is stored reordered as 4, 1, 2, 3, and fewer than four
// numbers, such as "1,2", return false.
bool KxBMFontConfiguration::parseInfoArguments(std::string_view line)
{
    std::vector<std::string_view> values = components(line);
    if (values.size() < 11)
        return false;
    std::string_view value = values[10];
    value = value.substr(0, value.find(' '));
    int32_t sides[4];
    for (int32_t& side : sides) {
        size_t comma = value.find(',');
        if (value.empty())
            return false;
        side = leadingInteger(value.substr(0, comma));
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    padding_ = KxBMFontPadding{sides[3], sides[0], sides[1], sides[2]};
    return true;
}

std::string KxBMFontConfiguration::description() const
{
    char head[96];
    std::snprintf(head, sizeof head, "<%s = %08X | Kernings:%d | Image = ", "KxBMFontConfiguration",
                  unsigned(uintptr_t(this)), int(kerningCount()));
    return head + atlasName_ + ">";
}

bool KxBMFontConfiguration::parseCommonArguments(std::string_view line, int maxTextureSize)
{
    std::vector<std::string_view> values = components(line);
    // For "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1", component 1 is the line
    // height, 3 and 4 the page width and height, and 5 the page count; the base in component 2 is
    // not read.
    if (values.size() < 6) {
        KXLOGERROR("KxBMFontConfiguration: the common line needs line height, base, page size and page count");
        return false;
    }
    int32_t lineHeight = leadingInteger(values[1]);
    if (lineHeight < 0) {
        KXLOGERROR("KxBMFontConfiguration: negative line height %d", lineHeight);
        return false;
    }
    commonHeight_ = uint32_t(lineHeight);
    int32_t width = leadingInteger(values[3]), height = leadingInteger(values[4]);
    if (width > maxTextureSize || height > maxTextureSize) {
        KXLOGERROR("KxLabelBMFont: page can't be larger than supported (%d x %d, at most %d)", width, height,
                   maxTextureSize);
        return false;
    }
    if (leadingInteger(values[5]) != 1) {
        KXLOGERROR("KxBitfontAtlas: only supports 1 page");
        return false;
    }
    return true;
}

bool KxBMFontConfiguration::parseImageFileName(std::string_view line, const std::string& fntFile)
{
    std::vector<std::string_view> values = components(line);
    if (values.size() < 3) {
        KXLOGERROR("BitmapFontAtlas file could not be found: the page line names no file");
        return false;
    }
    if (leadingInteger(values[1]) != 0) {
        KXLOGERROR("XXX: BitmapFontAtlas only supports 1 page");
        return false;
    }
    std::string_view file = values[2];
    size_t open = file.find('"');
    size_t close = open == std::string_view::npos ? open : file.find('"', open + 1);
    // Both a missing closing quote and an empty name "" are refused.
    if (close == std::string_view::npos || close == open + 1) {
        KXLOGERROR("BitmapFontAtlas file could not be found: the page file is not a quoted name");
        return false;
    }
    // The quoted name is made relative to the font file's folder; for example, "fonts/a-hd.fnt"
    // with file="a.png" gives "fonts/a.png". A later page line with id 0 overwrites it.
    atlasName_ = folderOf(fntFile) + std::string(file.substr(open + 1, close - open - 1));
    return true;
}

bool KxBMFontConfiguration::parseCharacterDefinition(std::string_view line)
{
    std::vector<std::string_view> values = components(line);
    if (values.size() < 9) {
        KXLOGERROR("KxBMFontConfiguration: a char line needs id, x, y, width, height, xoffset, yoffset and xadvance");
        return false;
    }
    int32_t id = leadingInteger(values[1]);
    // Accepted ids run from 0 to kKxBMFontMaxChars - 1.
    if (id < 0 || id >= kKxBMFontMaxChars) {
        KXLOGERROR("BitmpaFontAtlas: CharID bigger than supported (%d)", id);
        return false;
    }
    // Definitions are indexed directly by id, so a repeated id overwrites the earlier one.
    KxBMFontDef& def = BMFontArray_[size_t(id)];
    def.charID = uint32_t(id);
    // For "char id=65 x=10 y=20 width=8 height=12 xoffset=0 yoffset=2 xadvance=9", components 2 to
    // 5 give the rectangle (10, 20, 8, 12), and 6 to 8 give the offsets and the advance.
    def.rect = KxRectMake(float(leadingInteger(values[2])), float(leadingInteger(values[3])),
                          float(leadingInteger(values[4])), float(leadingInteger(values[5])));
    def.xOffset = leadingInteger(values[6]);
    def.yOffset = leadingInteger(values[7]);
    def.xAdvance = leadingInteger(values[8]);
    return true;
}

bool KxBMFontConfiguration::parseKerningEntry(std::string_view line)
{
    std::vector<std::string_view> values = components(line);
    if (values.size() < 4) {
        KXLOGERROR("KxBMFontConfiguration: a kerning line needs first, second and amount");
        return false;
    }
    // Only the low 16 bits of each code take part; for example, first 65 and second 86 give key
    // 0x00410056, the same key kerningAmount builds.
    int32_t key = int32_t((uint32_t(leadingInteger(values[1])) << 16) | (uint32_t(leadingInteger(values[2])) & 0xFFFF));
    KerningElement* element = nullptr;
    HASH_FIND_INT(kerningDictionary_, &key, element);
    // A repeated pair updates its amount instead of adding a second element.
    if (!element) {
        element = new KerningElement;
        element->key = key;
        HASH_ADD_INT(kerningDictionary_, key, element);
    }
    element->amount = leadingInteger(values[3]);
    return true;
}

const KxBMFontDef& KxBMFontConfiguration::definition(uint32_t charCode) const
{
    static const KxBMFontDef none;
    // Codes out of range get a shared, default-constructed definition.
    return charCode < uint32_t(kKxBMFontMaxChars) ? BMFontArray_[charCode] : none;
}

int32_t KxBMFontConfiguration::kerningAmount(uint16_t first, uint16_t second) const
{
    int32_t key = int32_t((uint32_t(first) << 16) | second);
    KerningElement* element = nullptr;
    HASH_FIND_INT(kerningDictionary_, &key, element);
    // A pair with no entry kerns by 0.
    return element ? element->amount : 0;
}

uint32_t KxBMFontConfiguration::kerningCount() const
{
    return HASH_COUNT(kerningDictionary_);
}

void KxBMFontConfiguration::purgeKerningDictionary()
{
    KerningElement *element = nullptr, *tmp = nullptr;
    // HASH_ITER keeps the next element in tmp, so the current one can be deleted during the loop.
    HASH_ITER(hh, kerningDictionary_, element, tmp) {
        HASH_DEL(kerningDictionary_, element);
        delete element;
    }
}

KxRef<KxBMFontConfiguration> kxFNTConfigLoadFile(const std::string& fntFile)
{
    auto& cache = configurations();
    if (auto it = cache.find(fntFile); it != cache.end())
        return it->second;
    KxLogCapture loadErrors;
    KxRef<KxBMFontConfiguration> config = KxBMFontConfiguration::configurationWithFNTFile(fntFile);
    // Only successful parses are cached; a failure is retried, and reported again, on every call.
    if (config)
        cache.emplace(fntFile, config);
    else
        kxReportUnusableResource(KxFileUtils::fullPathFromRelativePath(fntFile), loadErrors);
    return config;
}

void kxFNTConfigPurgeCache()
{
    // Configurations still held elsewhere survive through their references.
    configurations().clear();
}
