// Huge pages for the large blocks of a start-up (decoded sheets, the driver's copies of them):
// faulted in 4 KiB at a time they cost most of the loading on a virtual machine.
#pragma once

namespace platform {

// Has the allocator take blocks of up to 32 MiB from its heap, grow the heap by a large
// reserve at once and keep it, and asks the kernel to back that reserve with transparent huge
// pages (its default "madvise" setting honours the request). Costs only address space until
// the blocks are used. Call first in main, before the program allocates much.
void reserveHugePageHeap();

} // namespace platform
