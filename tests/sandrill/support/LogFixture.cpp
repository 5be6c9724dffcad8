#include "tests/sandrill/support/LogFixture.h"

namespace sandrill {

void loadLog(const std::vector<double> &depths, const std::vector<Curve> &curves)
{
    auto &las = GlobalData_LAS;
    const auto N = static_cast<std::int64_t>(depths.size());
    const auto n = static_cast<std::int64_t>(curves.size());
    las.LASLogData.reset(N, n);
    las.LASData.redim(LASSlot::UpperBound);
    las.LASData.fill(0);
    for (int i = LASSlot::DepthColumn; i <= LASSlot::NmrPermColumn; ++i)
        las.LASData(i) = -99;
    las.LASData(LASSlot::DepthColumn) = 0;
    for (std::int64_t r = 1; r <= N; ++r)
        las.LASLogData(r, 0) = depths[static_cast<std::size_t>(r - 1)];
    for (std::int64_t c = 1; c <= n; ++c) {
        const Curve &cv = curves[static_cast<std::size_t>(c - 1)];
        las.LASData(cv.lasIndex) = static_cast<double>(c);
        for (std::int64_t r = 1; r <= N; ++r)
            las.LASLogData(r, c) = cv.values[static_cast<std::size_t>(r - 1)];
    }
    las.LASData(LASSlot::CurveCount) = static_cast<double>(n);
    las.LASData(LASSlot::RowCount) = static_cast<double>(N);
    if (N > 0) {
        las.LASData(LASSlot::FirstDepth) = depths.front();
        las.LASData(LASSlot::LastDepth) = depths.back();
    }
    las.LASData(LASSlot::DensityFluid) = 1.0;
    las.LASData(LASSlot::DensityMatrix) = 2.65;
    las.LASData(LASSlot::topRow(1)) = 1;
    las.LASData(LASSlot::bottomRow(1)) = static_cast<double>(N);
    GlobalData_VX_LogAnalysis.LA_RW(1) = 0.2;
}

void setInterval(int interval, double firstRow, double lastRow, double rw)
{
    GlobalData_LAS.LASData(LASSlot::topRow(interval + 1)) = firstRow;
    GlobalData_LAS.LASData(LASSlot::bottomRow(interval + 1)) = lastRow;
    GlobalData_VX_LogAnalysis.LA_RW(interval + 1) = rw;
}

} // namespace sandrill
