// The log analysis engine on a small random log with random parameters, model
// numbers, intervals and curve assignments. A run either completes or stops
// with the designed failure (VFailure).
// seeds: fuzz/seeds/engine/*

#include "platform/core/VFailure.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

using namespace sandrill;

namespace {

// Numbers a text field, a log or a stored record can hand over: finite, with
// the values that matter most (0, the missing-value marks, small integers)
// more likely than arbitrary bit patterns.
double number(FuzzedDataProvider &in)
{
    static const double special[] = {0, 1, 2, 3, 4, 5, 6, -1, 0.5, 2.5, -99, -999.25, -100, 1e30, -1e30,
                                     1e-300, 100, 0.2, 2.65, 189, 55.5, 1e308, -1e308};
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return in.PickValueInArray(special);
    case 1:
        return in.ConsumeIntegralInRange<int>(-200, 200) / 4.0;
    case 2: {
        const double v = in.ConsumeFloatingPoint<double>();
        return std::isfinite(v) ? v : 0.0;
    }
    default:
        return in.ConsumeFloatingPointInRange<double>(-1000, 1000);
    }
}

// Model numbers may come from a stored record: any double at all.
double modelNumber(FuzzedDataProvider &in)
{
    static const double special[] = {1, 2, 3, 4, 5, 6, 0, -1, 2.5, 1e30, -1e30, 1e300};
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
        return in.PickValueInArray(special);
    case 1:
        return in.ConsumeFloatingPoint<double>();
    default:
        return std::nan("");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    GlobalData::resetAll();
    auto &las = GlobalData_LAS;
    auto &va = GlobalData_VX_LogAnalysis;
    auto &conv = GlobalData_Conv;

    const int rows = in.ConsumeIntegralInRange<int>(0, 40);
    const int curves = in.ConsumeIntegralInRange<int>(0, 9);
    las.LASLogData.reset(rows, curves);
    double depth = number(in);
    const double step = in.ConsumeBool() ? 0.5 : number(in);
    for (int r = 1; r <= rows; ++r) {
        las.LASLogData(r, 0) = depth;
        depth += step;
        for (int c = 1; c <= curves; ++c)
            las.LASLogData(r, c) = number(in);
    }
    las.LASData.redim(100);
    las.LASData.fill(0);
    las.LASData(1) = curves;
    las.LASData(4) = rows;
    las.LASData(2) = rows > 0 ? las.LASLogData(1, 0) : 0;
    las.LASData(3) = rows > 0 ? las.LASLogData(rows, 0) : 0;
    las.LASData(24) = in.ConsumeBool() ? 1.0 : number(in);
    las.LASData(25) = in.ConsumeBool() ? 2.65 : number(in);
    // Curve assignments: absent, a column of the log, or a wrong column.
    for (int i = 10; i <= 19; ++i) {
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            las.LASData(i) = -99;
            break;
        case 1:
        case 2:
            las.LASData(i) = in.ConsumeIntegralInRange<int>(0, curves);
            break;
        default:
            las.LASData(i) = number(in);
        }
    }
    // Whole zone and intervals: mostly rows of the log, sometimes anything.
    for (int i = 30; i <= 41; ++i)
        las.LASData(i) = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, rows + 1) : number(in);
    las.LASData(5) = number(in);

    for (double *p : {&va.LA_WaterA, &va.LA_WaterM, &va.LA_WaterN, &va.LA_DTWater, &va.LA_DTMatrix,
                      &va.LA_DTShale, &va.LA_GR0, &va.LA_GR100, &va.LA_SP0, &va.LA_SP100, &va.LA_NPShale,
                      &va.LA_DPShale, &va.LA_ResShale, &va.LA_VshCutoff, &va.LA_SwCutoff, &va.LA_PoroCutoff,
                      &va.LA_PermC, &va.LA_ResArea, &va.LA_OilBo, &va.LA_GasBg, &va.MainRun})
        if (in.ConsumeBool())
            *p = number(in);
    for (double *p : {&va.LA_ShaleModel, &va.LA_PorosityModel, &va.LA_SwModel, &va.LA_PermModel})
        if (in.ConsumeBool())
            *p = modelNumber(in);
    for (int k = 1; k <= 6; ++k)
        va.LA_RW(k) = number(in);
    conv.Oilfield_Metric_Flag = in.ConsumeBool() ? 1 : 0;
    conv.Convert_bbls_m3 = in.ConsumeBool() ? 1.0 : number(in);
    conv.Convert_ft_m = in.ConsumeBool() ? 1.0 : number(in);
    conv.Convert_scf_scm = in.ConsumeBool() ? 1.0 : number(in);

    LogAnalysisEngine engine;
    try {
        engine.run(va.LA_RW(1));
        engine.computePreAnalysis(static_cast<std::int64_t>(in.ConsumeIntegralInRange<int>(-1, rows + 1)),
                                  static_cast<std::int64_t>(in.ConsumeIntegralInRange<int>(-1, rows + 1)));
    } catch (const VFailure &) {
        // The designed end of a run over inconsistent data.
    }
    return 0;
}
