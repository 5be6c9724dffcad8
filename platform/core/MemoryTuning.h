#pragma once

// Allocator settings for a process that rebuilds arrays of a million rows on
// every edit.
class MemoryTuning
{
public:
    // Keeps large freed blocks inside the process for reuse instead of
    // handing them back to the system and faulting fresh pages in again on
    // the next rebuild. Call once at start, before the first big allocation.
    // Also lets that heap fault huge pages, so first touching a new array of
    // a million rows is cheap. Does nothing where the C library has no such
    // setting.
    static void keepFreedMemory();
};
