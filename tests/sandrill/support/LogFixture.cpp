#include "tests/sandrill/support/LogFixture.h"

namespace sandrill {

void loadLog(const std::vector<double> &depths, const std::vector<Curve> &curves)
{
    auto &las = GlobalData_LAS;
    const auto N = static_cast<std::int64_t>(depths.size());
    const auto n = static_cast<std::int64_t>(curves.size());
    las.LASLogData.reset(N, n);
    las.LASData.redim(100);
    las.LASData.fill(0);
    for (int i = 10; i <= 19; ++i)
        las.LASData(i) = -99;
    las.LASData(10) = 0;
    for (std::int64_t r = 1; r <= N; ++r)
        las.LASLogData(r, 0) = depths[static_cast<std::size_t>(r - 1)];
    for (std::int64_t c = 1; c <= n; ++c) {
        const Curve &cv = curves[static_cast<std::size_t>(c - 1)];
        las.LASData(cv.lasIndex) = static_cast<double>(c);
        for (std::int64_t r = 1; r <= N; ++r)
            las.LASLogData(r, c) = cv.values[static_cast<std::size_t>(r - 1)];
    }
    las.LASData(1) = static_cast<double>(n);
    las.LASData(4) = static_cast<double>(N);
    if (N > 0) {
        las.LASData(2) = depths.front();
        las.LASData(3) = depths.back();
    }
    las.LASData(24) = 1.0;
    las.LASData(25) = 2.65;
    las.LASData(30) = 1;
    las.LASData(31) = static_cast<double>(N);
    GlobalData_VX_LogAnalysis.LA_RW(1) = 0.2;
}

void setInterval(int interval, double firstRow, double lastRow, double rw)
{
    GlobalData_LAS.LASData(30 + 2 * interval) = firstRow;
    GlobalData_LAS.LASData(31 + 2 * interval) = lastRow;
    GlobalData_VX_LogAnalysis.LA_RW(interval + 1) = rw;
}

} // namespace sandrill
