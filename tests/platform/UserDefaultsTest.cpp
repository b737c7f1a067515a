/*
 * Tests a settings store that keeps typed values in memory and writes them to a plist file when
 * synchronize is called. Each test works in its own TempDir and covers one behaviour: values read
 * back after reopening, writes happen only after a change, and a failed write keeps changes
 * pending. Others cover unreadable files being moved aside, the shared instance living in the
 * config folder, and several threads sharing one instance. The last test forks a writer child,
 * watches the folder with inotify to catch it during a write, and kills it there to show the file
 * always holds one complete state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/Folders.h"
#include "platform/UserDefaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using platform::UserDefaults;

TEST(UserDefaults, TypedValuesSurviveASynchronize)
{
    TempDir dir;
    std::string path = dir.file("defaults.plist");
    {
        UserDefaults defaults(path);
        defaults.setBool(true, "setting_sound_enabled");
        defaults.setFloat(0.25f, "setting_music_volume");
        defaults.setInteger(-3, "setting_skip_count");
        defaults.setDouble(1.5, "double");
        // The string "7" is stored as a string, yet below it also reads as the integer 7, while
        // the integer under setting_skip_count reads as an empty string.
        defaults.setObject("7", "setting_last_played_pack");
        defaults.setObject(KxValue::Data{1, 2}, "data");
        defaults.setObject(KxValue::Array{"a", 1}, "pending achievements");
        KxValue info;
        info.set("version", 3);
        defaults.setObject(info, "news information dictionary");
        defaults.setBool(true, "gone");
        // Removed before the synchronize, the key never reaches the file and reads back as null.
        defaults.removeObjectForKey("gone");
        ASSERT_TRUE(defaults.synchronize());
    }
    // The first instance is destroyed by now, so this one sees only what the file holds.
    UserDefaults again(path);
    EXPECT_TRUE(again.boolForKey("setting_sound_enabled"));
    EXPECT_EQ(again.floatForKey("setting_music_volume"), 0.25f);
    EXPECT_EQ(again.integerForKey("setting_skip_count"), -3);
    EXPECT_EQ(again.doubleForKey("double"), 1.5);
    EXPECT_EQ(again.integerForKey("setting_last_played_pack"), 7);
    EXPECT_EQ(again.stringForKey("setting_last_played_pack"), "7");
    EXPECT_EQ(again.dataForKey("data"), (KxValue::Data{1, 2}));
    EXPECT_EQ(again.arrayForKey("pending achievements"), (KxValue::Array{"a", 1}));
    EXPECT_EQ(again.dictionaryForKey("news information dictionary").at("version"), KxValue(3));
    EXPECT_TRUE(again.objectForKey("gone").isNull());
    EXPECT_FALSE(again.boolForKey("missing"));
    EXPECT_EQ(again.stringForKey("setting_skip_count"), "");
}

TEST(UserDefaults, WritesOnlyWhenSomethingChanged)
{
    TempDir dir;
    UserDefaults defaults(dir.file("d.plist"));
    // With nothing set, synchronize succeeds without creating the file.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_FALSE(std::filesystem::exists(dir.file("d.plist")));
    defaults.setInteger(1, "a");
    EXPECT_TRUE(defaults.synchronize());
    // Setting a key to the value it already holds is no change: with the file deleted, the next
    // synchronize writes nothing and the file stays absent.
    std::filesystem::remove(dir.file("d.plist"));
    defaults.setInteger(1, "a");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_FALSE(std::filesystem::exists(dir.file("d.plist")));
}

TEST(UserDefaults, FailedWriteKeepsChangesPending)
{
    TempDir dir;
    // The folder "later" does not exist yet, so the first synchronize fails.
    UserDefaults defaults(dir.file("later/d.plist"));
    defaults.setInteger(1, "a");
    LogCapture log;
    EXPECT_FALSE(defaults.synchronize());
    std::filesystem::create_directory(dir.file("later"));
    // Once the folder exists, the same pending change is written without being set again.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(dir.file("later/d.plist")).integerForKey("a"), 1);
}

TEST(UserDefaults, CorruptFileIsKeptAsideAndSettingsStartEmpty)
{
    // Three kinds of damage: a cut-off document, an empty file, and a plist whose root is an array
    // rather than a dictionary.
    for (const char* contents : {"<plist><dict><key>a</key>", "", "<plist><array/></plist>"}) {
        SCOPED_TRACE(contents);
        TempDir dir;
        std::string path = dir.file("defaults.plist");
        std::ofstream(path) << contents;
        LogCapture log;
        UserDefaults defaults(path);
        // Loading logs an error naming the .corrupt file, and the original path is gone while its
        // bytes sit unchanged under the .corrupt name.
        EXPECT_TRUE(log.hasError(".corrupt"));
        EXPECT_TRUE(defaults.objectForKey("a").isNull());
        EXPECT_FALSE(std::filesystem::exists(path));
        std::ifstream aside(path + ".corrupt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), contents);

        // Damaged again, it is kept beside the first; a sound file keeps nothing aside.
        std::ofstream(path) << contents;
        // A temporary instance made only for what loading does to the files.
        UserDefaults{path};
        // The second damaged file takes the suffix .corrupt.2 and leaves the first .corrupt in
        // place.
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt.2"));
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        std::ofstream(path) << "<plist><dict/></plist>";
        UserDefaults{path};
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt.3"));
    }
}

TEST(UserDefaults, SharedInstanceLivesInTheConfigFolderUntilReset)
{
    TempDir dir;
    // The shared instance takes its path from the config folder, so the folder is set and any
    // earlier shared instance dropped before the first use.
    platform::setConfigFolder(dir.path());
    UserDefaults::resetStandardUserDefaults();
    UserDefaults& shared = UserDefaults::standardUserDefaults();
    EXPECT_EQ(&shared, &UserDefaults::standardUserDefaults());
    EXPECT_EQ(shared.path(), dir.file("defaults.plist"));
    shared.setInteger(5, "review count");
    shared.synchronize();
    // After a reset the next call makes a fresh instance that loads the saved file, which is why 5
    // comes back.
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("review count"), 5);
    UserDefaults::resetStandardUserDefaults();
    // Clears the config folder and drops the instance that still points into the temporary folder.
    platform::setConfigFolder("");
}

TEST(UserDefaults, ThreadsMaySetAndSaveTogether)
{
    TempDir dir;
    UserDefaults defaults(dir.file("d.plist"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&defaults, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread owns one key, so key t ends at the last i that thread set, 199.
                defaults.setInteger(i, "key" + std::to_string(t));
                // Saves at i = 0, 50, 100 and 150 while the other threads keep setting.
                if (i % 50 == 0)
                    defaults.synchronize();
            }
        });
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(defaults.synchronize());
    UserDefaults again(dir.file("d.plist"));
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(again.integerForKey("key" + std::to_string(t)), 199);
}

// Waits until a file whose name starts with prefix is made in the watched folder, ignoring
// the files made before the call. False when none comes within ten seconds.
bool waitForCreation(int watch, const std::string& prefix)
{
    // Aligned so the bytes read can be treated as inotify_event records.
    alignas(inotify_event) char buffer[4096];
    // The watch is non-blocking, so this drains the events already queued and stops once read
    // finds nothing left.
    while (read(watch, buffer, sizeof buffer) > 0) {
    }
    for (;;) {
        pollfd ready{watch, POLLIN, 0};
        // poll gives 0 on the ten-second timeout and -1 on error; both end the wait with false.
        if (poll(&ready, 1, 10000) != 1)
            return false;
        ssize_t n = read(watch, buffer, sizeof buffer);
        // A failed read counts as an empty batch; records vary in length, a header followed by len
        // bytes of name.
        for (char* p = buffer; p < buffer + std::max<ssize_t>(n, 0);) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            // Events with len 0 carry no name and are passed over.
            if (event->len && std::string(event->name).starts_with(prefix))
                return true;
            p += sizeof(inotify_event) + event->len;
        }
    }
}

// True when any entry in folder has a name starting with prefix; used to confirm that a stopped
// child is still inside a write.
bool hasTemporaryFile(const std::string& folder, const std::string& prefix)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix))
            return true;
    return false;
}

// A child process writes large settings in a loop and reports each completed write through a
// pipe; it is killed at varying points, every other time while its temporary file is there.
// Every time the settings file must parse to one complete state: the generation number
// and the values written with it agree.
TEST(UserDefaults, FileSurvivesAKillInTheMiddleOfAWrite)
{
    TempDir dir;
    std::string path = dir.file("defaults.plist");
    // The fixed seed gives the same write counts and spin lengths on every run.
    std::mt19937 random(1234);
    // The generation the previous round found; each round must find a larger one.
    int64_t lastSeen = -1;
    int interrupted = 0;
    for (int round = 0; round < 8; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // Made before the fork so the child's first temporary file is already watched; IN_NONBLOCK
        // lets waitForCreation drain old events.
        int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            UserDefaults defaults(path);
            // The child resumes from the generation in the file, so generations keep rising across
            // rounds.
            for (int64_t generation = defaults.integerForKey("generation") + 1;; ++generation) {
                defaults.setInteger(generation, "generation");
                // The blob's bytes and the text's letter both come from the generation, so a file
                // mixing two writes fails the checks after the reload.
                defaults.setObject(KxValue::Data(size_t(1) << 20, uint8_t(generation)), "blob");
                defaults.setObject(std::string(100000, char('a' + generation % 26)), "text");
                // One byte goes down the pipe only after synchronize returns, so the parent counts
                // completed writes; any failure makes the child exit with status 1.
                if (!defaults.synchronize() || write(pipeFds[1], "w", 1) != 1)
                    _exit(1);
            }
        }
        close(pipeFds[1]);
        char byte;
        // Waits for one to three completed writes, so a settings file exists before the kill.
        for (int writes = 1 + int(random() % 3); writes > 0; --writes)
            EXPECT_EQ(read(pipeFds[0], &byte, 1), 1);
        if (round % 2 == 0) {
            // Stopped while its temporary file is there, the child dies inside a write however
            // busy the machine is.
            bool insideAWrite = false;
            // The temporary file may already be renamed between its creation event and the stop;
            // then the child is resumed and the next creation awaited, up to 100 times.
            for (int tries = 0; tries < 100 && !insideAWrite; ++tries) {
                EXPECT_TRUE(waitForCreation(watch, ".defaults.plist."));
                kill(child, SIGSTOP);
                int stopped = 0;
                // WUNTRACED returns once the child has actually stopped, so the folder is checked
                // only while it cannot move.
                waitpid(child, &stopped, WUNTRACED);
                insideAWrite = hasTemporaryFile(dir.path(), ".defaults.plist.");
                if (!insideAWrite)
                    kill(child, SIGCONT);
            }
            EXPECT_TRUE(insideAWrite) << "round " << round;
        } else {
            // Odd rounds kill after a random delay of 0 to 1999 yields, anywhere in or between
            // writes.
            for (unsigned spin = random() % 2000; spin > 0; --spin)
                std::this_thread::yield();
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        close(watch);
        // The child must have died by the signal, not exited on its own after a failed write.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Temporary files left behind show the kill landed inside a write; removing them keeps the
        // next round's hasTemporaryFile check from seeing them.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with(".defaults.plist.")) {
                ++interrupted;
                std::filesystem::remove(entry.path());
            }

        LogCapture log;
        UserDefaults defaults(path);
        // No error means the file parsed and nothing was moved aside as corrupt.
        EXPECT_TRUE(log.errors().empty()) << "round " << round;
        int64_t generation = defaults.integerForKey("generation");
        // Strictly greater: every round waits for at least one completed write, each starting from
        // the file's generation plus one.
        EXPECT_GT(generation, lastSeen);
        lastSeen = generation;
        KxValue::Data blob = defaults.dataForKey("blob");
        // Asserted so that front and back below are within the blob.
        ASSERT_EQ(blob.size(), size_t(1) << 20);
        EXPECT_EQ(blob.front(), uint8_t(generation));
        EXPECT_EQ(blob.back(), uint8_t(generation));
        EXPECT_EQ(defaults.stringForKey("text"), std::string(100000, char('a' + generation % 26)));
    }
    // The kills must have hit writes in progress, or the test proved nothing.
    EXPECT_GT(interrupted, 0);
}

} // namespace
