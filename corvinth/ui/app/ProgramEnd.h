#pragma once

namespace corvinth {

// The end of the program when either main window closes: the tools database,
// when it is connected, is checkpointed, committed and closed; then the
// program quits.
class ProgramEnd
{
public:
    static void closeDatabaseAndQuit();
    // The database part alone (tests).
    static void closeDatabase();
};

} // namespace corvinth
