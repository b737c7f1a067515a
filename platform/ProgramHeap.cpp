// The heap of the game's programs: mimalloc, linked into the program so that it serves every
// allocation of the process, the GL driver's texture storage included, and asked to put its
// memory in large OS pages. The start-up maps a few tens of MiB of fresh heap (the driver
// zero-fills its copy of every sheet); faulted in 4 KiB at a time that costs most of the
// loading on a virtual machine, in huge pages it takes one fault per 2 MiB. Nothing is reserved
// ahead: mimalloc maps its segments as they are needed, each in explicit huge pages where the
// administrator has set some aside, or else advised to take transparent ones.
//
// Where the kernel offers no transparent huge pages, or MIMALLOC_LARGE_OS_PAGES says otherwise,
// the heap keeps mimalloc's own pages. Only builds without sanitizers link this file (see
// kx_program_heap): a sanitizer owns the heap.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include <mimalloc.h>

namespace {

// The kernel backs advised memory with huge pages: "always" or "madvise" is selected.
bool transparentHugePagesOffered()
{
    const int fd = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char setting[128] = {};
    const ssize_t length = ::read(fd, setting, sizeof setting - 1);
    ::close(fd);
    return length > 0 && (std::strstr(setting, "[always]") || std::strstr(setting, "[madvise]"));
}

// Large pages unless MIMALLOC_LARGE_OS_PAGES says otherwise. Set before any library starts:
// the first of mimalloc's segments, which the main thread fills first, takes them too.
void useLargePages()
{
    if (transparentHugePagesOffered())
        mi_option_set_enabled_default(mi_option_large_os_pages, true);
}

__attribute__((section(".preinit_array"), used)) void (*const useLargePagesFirst)() = useLargePages;

} // namespace
