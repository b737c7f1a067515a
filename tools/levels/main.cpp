// levels: checks, solves and builds the game's level packs.
//   levels check PACK.plist...       every level and pack rule; exit status 1 on any problem
//   levels solve PACK LEVEL          the board and a shortest winning play of one level, from a
//                                    pack (.plist) or a design (.txt)
//   levels build DESIGN.txt OUT.plist  a pack designed in text, with its desired moves solved
//   levels generate SEED [name=value...]  a proposed level in text (names: see Recipe)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levels/LevelBoard.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelPack.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelText.h"

using namespace levels;

namespace {

// The table is indexed by direction value with index 0 unused, so {kRight, kUp} reads "right up".
std::string swipeWords(const std::vector<int>& swipes)
{
    static const char* const kWords[] = {"", "left", "right", "up", "down"};
    std::string text;
    for (int swipe : swipes) {
        if (!text.empty())
            text += ' ';
        text += kWords[swipe];
    }
    return text;
}

// Reads the whole design file and parses it as a text pack. On failure it prints either that the
// file cannot be read or the parser's reason.
std::optional<Pack> readDesign(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<Pack> pack = packFromText(text.str(), error);
    if (!in || !pack)
        std::fprintf(stderr, "%s: %s\n", file.c_str(), in ? error.c_str() : "cannot be read");
    return pack;
}

// Prints ok or FAILED for each file, with each level's fewest moves in the report's order, then
// each problem. A file that is not a pack also counts as failed. The exit status is 1 when any
// file failed; files are counted, not problems.
int check(int count, char** files)
{
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const std::optional<Pack> pack = readPackFile(files[i]);
        if (!pack) {
            std::printf("%s: not a level pack\n", files[i]);
            ++failed;
            continue;
        }
        const PackReport report = checkPack(*pack);
        std::string moves;
        for (const auto& [key, level] : report.levels) {
            moves += ' ';
            moves += std::to_string(level.solution.fewestMoves);
        }
        std::printf("%s: %s, fewest moves%s\n", files[i], report.problems.empty() ? "ok" : "FAILED",
                    moves.c_str());
        for (const std::string& problem : report.problems)
            std::printf("  %s\n", problem.c_str());
        failed += !report.problems.empty();
    }
    return failed ? 1 : 0;
}

// Prints one level's board and solution, then replays the shortest play and prints where the
// player rests after each swipe.
int solve(const std::string& file, const char* which)
{
    // A name ending in ".txt" is read as a design; a name of just ".txt" is read as a pack.
    const bool design = file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0;
    const std::optional<Pack> pack = design ? readDesign(file) : readPackFile(file);
    if (!pack)
        return 1;
    char key[32];
    // LEVEL may be a key or a number: "3" becomes "level03" and "12" becomes "level12", while text
    // starting with "level" is looked up as it is.
    std::snprintf(key, sizeof key, "level%.2d", std::atoi(which));
    const auto found = pack->levels.find(std::strncmp(which, "level", 5) == 0 ? which : key);
    if (found == pack->levels.end()) {
        std::fprintf(stderr, "%s: no level %s\n", file.c_str(), which);
        return 1;
    }
    Level level = found->second;
    // A design has no desired moves yet: building it gives the level its fewest.
    if (design)
        level.desiredMoves = checkLevel(level).solution.fewestMoves;
    std::printf("%s %s, desired moves %d\n%s", file.c_str(), found->first.c_str(), level.desiredMoves,
                levelToText(level).c_str());
    // For a design, this check sees the desired moves just set, as build's pack check would.
    const LevelReport report = checkLevel(level);
    for (const std::string& problem : report.problems)
        std::printf("problem: %s\n", problem.c_str());
    const Solution& s = report.solution;
    // An unsolvable level ends here with status 1, after its board and problems.
    if (!s.solvable)
        return 1;
    std::printf("fewest moves %d: %s\n", s.fewestMoves, swipeWords(s.swipes).c_str());
    std::vector<std::string> problems;
    const LevelBoard board = *LevelBoard::make(level, problems);
    LevelState state = startState(board);
    // Each move's resulting state feeds the next swipe, and its player cell is printed as column
    // and row.
    for (int swipe : s.swipes) {
        state = applyMove(board, state, swipe).state;
        std::printf("  %-5s to (%d,%d)\n", swipeWords({swipe}).c_str(), LevelBoard::columnOf(state.player),
                    LevelBoard::rowOf(state.player));
    }
    std::printf("stars %d, on winning plays %d", report.stars, __builtin_popcount(s.collectableStars));
    // The stars > 0 test matters: with no stars, every win collects them all, so
    // fewestMovesAllStars is then just the fewest moves.
    if (report.stars > 0 && s.fewestMovesAllStars > 0)
        std::printf(", all in one play in %d moves: %s", s.fewestMovesAllStars,
                    swipeWords(s.allStarsSwipes).c_str());
    std::printf("\n");
    // Indices are item indices, and only stars that some win collects have a nonzero entry.
    for (size_t i = 0; i < s.fewestMovesWithStar.size(); ++i) {
        if (s.fewestMovesWithStar[i] > 0)
            std::printf("star %zu: fewest moves %d\n", i, s.fewestMovesWithStar[i]);
    }
    std::printf("states %zu\n", s.states);
    // A solvable level still exits with status 1 when the checker found problems.
    return report.problems.empty() ? 0 : 1;
}

// Sets each level's desired moves to its fewest moves (0 when the search found no win) before the
// pack check, so checkPack judges the pack as it will be written. Any problem in that report means
// no file is written.
int build(const char* design, const char* out)
{
    std::optional<Pack> pack = readDesign(design);
    if (!pack)
        return 1;
    for (auto& [key, level] : pack->levels) {
        const LevelReport report = checkLevel(level);
        level.desiredMoves = report.solution.fewestMoves;
        std::printf("%s: moves %d, stars %d, all stars in %d, states %zu\n", key.c_str(),
                    report.solution.fewestMoves, report.stars, report.solution.fewestMovesAllStars,
                    report.solution.states);
    }
    const PackReport report = checkPack(*pack);
    for (const std::string& problem : report.problems)
        std::printf("  %s\n", problem.c_str());
    if (!report.problems.empty())
        return 1;
    return writePackFile(*pack, out) ? 0 : 1;
}

int generate(int count, char** args)
{
    // Reads the seed, then name=value pairs into the recipe, a later pair overriding an earlier
    // one. "walls=12 stars" sets walls to 12 and stars to 1, since a bare name means 1.
    Recipe recipe;
    recipe.seed = static_cast<uint32_t>(std::strtoul(args[0], nullptr, 10));
    struct Field {
        const char* name;
        int* value;
    };
    const Field fields[] = {
        {"width", &recipe.width},       {"height", &recipe.height},   {"walls", &recipe.walls},
        {"spikes", &recipe.spikes},     {"corners", &recipe.corners}, {"oneways", &recipe.oneWays},
        {"tunnels", &recipe.tunnels},   {"stars", &recipe.stars},     {"doors", &recipe.doors},
        {"fireballs", &recipe.fireballs}, {"min", &recipe.minMoves},  {"max", &recipe.maxMoves},
        {"steps", &recipe.steps},
    };
    for (int i = 1; i < count; ++i) {
        const std::string arg = args[i];
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const int value = eq == std::string::npos ? 1 : std::atoi(arg.c_str() + eq + 1);
        // teleports is a flag: any nonzero value turns it on, and no later value turns it off.
        bool known = name == "teleports";
        recipe.teleports = recipe.teleports || (known && value != 0);
        for (const Field& field : fields) {
            if (name == field.name) {
                *field.value = value;
                known = true;
            }
        }
        // An unknown name stops with status 2, the same status as a usage error.
        if (!known) {
            std::fprintf(stderr, "unknown recipe name %s\n", name.c_str());
            return 2;
        }
    }
    const std::optional<Proposal> proposal = proposeLevel(recipe);
    if (!proposal) {
        std::fprintf(stderr, "no winnable board found\n");
        return 1;
    }
    const LevelReport report = checkLevel(proposal->level);
    std::printf("%s", levelToText(proposal->level).c_str());
    std::printf("moves %d (%s), stars %d, all stars in %d, states %zu, score %d\n",
                report.solution.fewestMoves, swipeWords(report.solution.swipes).c_str(), report.stars,
                report.solution.fewestMovesAllStars, report.solution.states, proposal->score);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: levels check PACK.plist...\n"
                         "       levels solve PACK.plist|DESIGN.txt LEVEL\n"
                         "       levels build DESIGN.txt OUT.plist\n"
                         "       levels generate SEED [name=value...]\n");
    return 2;
}

} // namespace

// Dispatches on the command and the argument count. check needs at least one pack, solve and build
// exactly two arguments, and generate at least a seed; anything else prints usage and exits with
// 2.
int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0)
        return check(argc - 2, argv + 2);
    if (argc == 4 && std::strcmp(argv[1], "solve") == 0)
        return solve(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "build") == 0)
        return build(argv[2], argv[3]);
    if (argc >= 3 && std::strcmp(argv[1], "generate") == 0)
        return generate(argc - 2, argv + 2);
    return usage();
}
