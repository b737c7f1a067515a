// The main of every test binary: assertions throw so that tests can expect them, Mesa's
// driver stays loaded so that its unload at eglTerminate is not reported as a leak, and the
// default documents and settings folders are a fresh temporary folder of this process, so no
// test writes into the user's folders or meets another process's files. The network counts as
// unreachable unless a test says otherwise, so no test depends on this machine's connection.
// SDL draws off-screen and plays to its dummy device unless told otherwise, as under ctest, so
// that a binary run by itself meets no display and no sound card of this machine.
#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/KxAssert.h"
#include "platform/Reachability.h"

// The sanitizer's interception of __tls_get_addr misreads the dynamic TLS of the GL driver's
// threads on this glibc, depending on memory layout, and then crashes the leak check at exit.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    TempDir home;
    setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    // fontconfig leaks its note of a missing user configuration whose name is long, as under a
    // long TMPDIR: this process's user configuration is there, and empty.
    std::filesystem::create_directories(home.file("config/fontconfig/conf.d"));
    std::ofstream(home.file("config/fontconfig/fonts.conf")) << "<fontconfig/>\n";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    kxSetAssertHandler(kxThrowingAssertHandler);
    platform::Reachability::overrideFlags(0u);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
