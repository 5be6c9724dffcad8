/*
 * Installs a test log through TestLog and writes one interval's top row, bottom row and Rw into
 * the global modules.
 */
#include "tests/sandrill/support/LogFixture.h"

namespace sandrill {

void loadLog(const std::vector<double> &depths, const std::vector<Curve> &curves)
{
    TestLog log;
    log.depths = depths;
    log.curves = curves;
    log.install();
}

void setInterval(int interval, double firstRow, double lastRow, double rw)
{
    // Slot 1 holds the whole zone, so interval n is written to slot n + 1.
    GlobalData_LAS.LASData(LASSlot::topRow(interval + 1)) = firstRow;
    GlobalData_LAS.LASData(LASSlot::bottomRow(interval + 1)) = lastRow;
    GlobalData_VX_LogAnalysis.LA_RW(interval + 1) = rw;
}

} // namespace sandrill
