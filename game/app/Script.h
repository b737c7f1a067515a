// Script: the lines the headless runner plays, parsed and checked before the game starts.
//
//   wait SECONDS                 let the game run that long (0 to 3600)
//   tap X Y                      touch down and lift at a point
//   swipe left|right|up|down     a swipe across the middle of the screen
//   shot FILE.png                save the screen as the window would show it (the file is
//                                the rest of the line, blanks inside it and all)
//   expect-scene NAME            the running scene is of class NAME
//
// A word that begins with "#" starts a comment, to the end of the line; blank lines and
// comment lines are skipped. Points are in the landscape 480 x 320 game space, x from the
// left edge and y from the bottom edge, as the game places its nodes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Direction.h"
#include "platform/KxGeometry.h"

struct ScriptLine {
    enum class Kind { Wait, Tap, Swipe, Shot, ExpectScene };

    Kind kind = Kind::Wait;
    // 1-based line number in the file and the line as written, for messages.
    int number = 0;
    std::string text;
    double seconds = 0;
    KxPoint point;
    Direction direction = kDirectionNone;
    // The file of a shot, the scene class of an expectation.
    std::string argument;
};

class Script {
public:
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 320;
    static constexpr double kLongestWait = 3600;

    // Null, with "NAME:LINE: reason" in error, at the first line that is not understood.
    static std::optional<Script> parse(std::string_view text, const std::string& name, std::string& error);
    // The same for a file; a file that cannot be read gives "NAME: reason".
    static std::optional<Script> load(const std::string& path, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    std::string name_;
    std::vector<ScriptLine> lines_;
};
