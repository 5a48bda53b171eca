#pragma once

#include <cstddef>
#include <string>

// Where the window's memory goes, for the line printed at exit and the rendering benchmark: the process's
// peak resident size, the heap in use (malloc's own count, the game and the GL driver together), the
// heap the driver took when its context was made, and the texture and mesh bytes the game uploaded (the
// driver keeps a copy of each). What the peak holds beyond the heap is code, the driver's libraries and
// its compiled shaders.
class WindowMemory {
public:
    // Malloc's bytes in use now.
    static size_t HeapBytes();
    // The process's highest resident size so far.
    static size_t PeakResidentBytes();

    size_t peakResident = 0;
    size_t heap = 0;
    size_t driverHeapAtStart = 0;
    size_t textures = 0;
    size_t meshes = 0;

    // One line, in MB.
    std::string Describe() const;
};
