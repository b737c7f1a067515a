// The main of every test binary: assertions throw so that tests can expect them, and Mesa's
// driver stays loaded so that its unload at eglTerminate is not reported as a leak.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "platform/KxAssert.h"

// The sanitizer's interception of __tls_get_addr misreads the dynamic TLS of the GL driver's
// threads on this glibc, depending on memory layout, and then crashes the leak check at exit.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    kxSetAssertHandler(kxThrowingAssertHandler);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
