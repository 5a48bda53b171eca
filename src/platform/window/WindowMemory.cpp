/*
 * Reads the process's memory use from the C library and the kernel, and words it with the figures
 * stored in the object as one line of text.
 */
#include "platform/window/WindowMemory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <fmt/format.h>

size_t WindowMemory::HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps on their own are counted apart from the ordinary ones, so both
    // are added.
    return info.uordblks + info.hblkhd;
}

size_t WindowMemory::PeakResidentBytes() {
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<size_t>(usage.ru_maxrss) * 1024;  // Linux counts it in kB
}

std::string WindowMemory::Describe() const {
    constexpr double mb = 1024.0 * 1024.0;
    // The sizes are unsigned, so a difference that would fall below zero is reported as 0 instead
    // of wrapping to a huge number.
    const size_t gameHeap = heap > driverHeapAtStart ? heap - driverHeapAtStart : 0;
    const size_t beyondHeap = peakResident > heap ? peakResident - heap : 0;
    return fmt::format(
        "window memory: peak {:.1f} MB resident; game {:.1f} MB heap (of {:.1f} MB in use, {:.1f} MB of it "
        "the GL "
        "driver's from its start), {:.2f} MB textures and {:.2f} MB meshes uploaded; {:.1f} MB beyond the "
        "heap "
        "(code, the driver's libraries and shaders)",
        peakResident / mb, gameHeap / mb, heap / mb, driverHeapAtStart / mb, textures / mb, meshes / mb,
        beyondHeap / mb);
}
