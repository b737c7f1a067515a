/*
 * Turns a hand-typed test script into a list of ScriptLine commands: wait, tap, swipe, shot and
 * expect-scene. load reads the file, with a 1 MB cap, and hands its bytes to parse. parse splits
 * the text into lines, drops a trailing CR and any comment, splits the rest into words, and passes
 * each non-empty line to parseLine. The first refused line ends parsing with an error of the form
 * "NAME:LINE: reason" and no script.
 */
#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/ReadFile.h"

namespace {

// Scripts are typed by hand: a megabyte is far more than any needs.
constexpr size_t kMaxScriptSize = size_t(1) << 20;

bool isBlank(char c)
{
    // Only spaces and tabs count as blanks. A CR at the end of a line is removed by parse before
    // this is used.
    return c == ' ' || c == '\t';
}

std::string_view withoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The line up to a word that begins with "#", which starts a comment (a "#" inside a word, as
// in a file name, does not), without the blanks around it.
std::string_view uncommented(std::string_view line)
{
    // Tracks one past the last non-blank character before the comment. "tap 10 20  # x" gives "tap
    // 10 20", while "shot a#b.png" is kept whole.
    size_t end = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1])))
            break;
        if (!isBlank(line[i]))
            end = i + 1;
    }
    return withoutLeadingBlanks(line.substr(0, end));
}

std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string> result;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            result.emplace_back(line.substr(start, i - start));
    }
    return result;
}

bool number(const std::string& word, double low, double high, double& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtod(word.c_str(), &end);
    // Refuses an empty word, trailing characters such as "10px", overflow (reported through
    // errno), infinities, NaN, and values outside [low, high]. "1e2" is accepted as 100. value is
    // written even when the word is refused.
    return errno == 0 && end != word.c_str() && *end == '\0' && std::isfinite(value) && value >= low &&
           value <= high;
}

// The reason the line is refused, or empty when it filled line. content is the line without
// its comment and outer blanks, w its words.
std::string parseLine(std::string_view content, const std::vector<std::string>& w, ScriptLine& line)
{
    // parse only passes lines that have at least one word.
    const std::string& command = w[0];
    const size_t arguments = w.size() - 1;
    if (command == "wait") {
        line.kind = ScriptLine::Kind::Wait;
        if (arguments != 1 || !number(w[1], 0, Script::kLongestWait, line.seconds))
            return "wait needs SECONDS, a number from 0 to 3600";
        return {};
    }
    if (command == "tap") {
        line.kind = ScriptLine::Kind::Tap;
        double x = 0;
        double y = 0;
        if (arguments != 2 || !number(w[1], 0, Script::kWidth, x) || !number(w[2], 0, Script::kHeight, y))
            return "tap needs X Y, with X from 0 to 480 and Y from 0 to 320";
        line.point = KxPoint{float(x), float(y)};
        return {};
    }
    if (command == "swipe") {
        line.kind = ScriptLine::Kind::Swipe;
        static const std::pair<const char*, Direction> directions[] = {
            {"left", kDirectionLeft}, {"right", kDirectionRight}, {"up", kDirectionUp}, {"down", kDirectionDown}};
        // With other than one argument, or an unknown name, no direction is assigned here, and the
        // check below relies on that to refuse the line.
        if (arguments == 1)
            for (const auto& [name, direction] : directions)
                if (w[1] == name)
                    line.direction = direction;
        if (line.direction == kDirectionNone)
            return "swipe needs one of left, right, up, down";
        return {};
    }
    if (command == "shot") {
        line.kind = ScriptLine::Kind::Shot;
        // The file is the rest of the line, blanks inside it and all.
        const std::string_view file = withoutLeadingBlanks(content.substr(command.size()));
        // A bare ".png" is refused: a name is needed before the extension.
        if (file.size() <= 4 || !file.ends_with(".png"))
            return "shot needs FILE.png";
        line.argument = std::string(file);
        return {};
    }
    if (command == "expect-scene") {
        line.kind = ScriptLine::Kind::ExpectScene;
        if (arguments != 1)
            return "expect-scene needs the NAME of a scene class";
        line.argument = w[1];
        return {};
    }
    return "unknown command \"" + command + "\" (wait, tap, swipe, shot, expect-scene)";
}

} // namespace

std::optional<Script> Script::parse(std::string_view text, const std::string& name, std::string& error)
{
    Script script;
    script.name_ = name;
    // Counts every line, including blank and comment-only ones, so an error names the line where
    // it is in the file.
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // A final newline ends the loop with no extra empty line after it.
        start = end + 1;
        ++number;
        // Accepts CRLF line ends.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const std::string_view content = uncommented(raw);
        const std::vector<std::string> w = words(content);
        if (w.empty())
            continue;
        ScriptLine line;
        line.number = number;
        // Keeps the line as written, comment included.
        line.text = std::string(raw);
        const std::string reason = parseLine(content, w, line);
        if (!reason.empty()) {
            error = name + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        script.lines_.push_back(std::move(line));
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, std::string& error)
{
    const std::optional<std::vector<uint8_t>> bytes = platform::readFile(path, kMaxScriptSize);
    if (!bytes) {
        // A missing file, something that is not a file, and one over kMaxScriptSize all give this
        // same message.
        error = path + ": cannot read the script (missing, not a file, or over 1 MB)";
        return std::nullopt;
    }
    // The path also serves as the name in parse's error messages.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path, error);
}
