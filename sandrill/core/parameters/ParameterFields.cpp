/*
 * Holds the one table of main-window parameter fields and the lookups built on it. all() builds
 * the vector on its first call as a function-local static that is never changed, so the pointers
 * find returns stay valid from then on. find and fieldForCode scan that table, and fieldForCode
 * also maps the zone, Rw and calibration codes by arithmetic. Each field's store function writes
 * the analysis or LAS globals. accepted turns typed text into a value and checks the floor before
 * a caller stores it.
 */
#include "sandrill/core/parameters/ParameterFields.h"

#include "platform/core/NumberText.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"

namespace sandrill {

namespace {

using Seq = ParameterFields::Sequence;
// These shorten the two globals that the store functions write.
auto &va() { return GlobalData_VX_LogAnalysis; }
auto &las() { return GlobalData_LAS; }

} // namespace

const std::vector<ParameterFields::Field> &ParameterFields::all()
{
    // Codes 1..18 each appear exactly once here, and the three run-only fields have 0.
    // fieldForCode relies on this to find one name per parameter code.
    static const std::vector<Field> fields{
        {"TextGRClean", 12, std::nullopt, Seq::PreAnalysisRefresh, [](double v) { va().LA_GR0 = v; }},
        {"TextGRShale", 13, std::nullopt, Seq::PreAnalysisRefresh, [](double v) { va().LA_GR100 = v; }},
        {"TextSPClean", 14, std::nullopt, Seq::PreAnalysisRefresh, [](double v) { va().LA_SP0 = v; }},
        {"TextSPShale", 15, std::nullopt, Seq::PreAnalysisRefresh, [](double v) { va().LA_SP100 = v; }},
        {"TextNeuShale", 16, std::nullopt, Seq::PreAnalysisRefresh, [](double v) { va().LA_NPShale = v; }},
        {"TextDenShale", 17, std::nullopt, Seq::PreAnalysisRefresh, [](double v) { va().LA_DPShale = v; }},
        {"TextSonShale", 18, std::nullopt, Seq::RunUnderCode, [](double v) { va().LA_DTShale = v; }},
        {"TextWaterA", 1, 0.1, Seq::PreAnalysisRefresh, [](double v) { va().LA_WaterA = v; }},
        {"TextWaterM", 2, 1.0, Seq::PreAnalysisRefresh, [](double v) { va().LA_WaterM = v; }},
        {"TextWaterN", 3, 1.0, Seq::PreAnalysisRefresh, [](double v) { va().LA_WaterN = v; }},
        {"TextSonWater", 4, 170.0, Seq::PreAnalysisAndLogRefresh,
         [](double v) {
             // The sonic fields write both the analysis value and the LAS slot, in line with their
             // sequence, which also refreshes the log plot.
             va().LA_DTWater = v;
             las().LASData(LASSlot::SonicFluid) = v;
         }},
        {"TextSonMatrix", 5, 40.0, Seq::PreAnalysisAndLogRefresh,
         [](double v) {
             va().LA_DTMatrix = v;
             las().LASData(LASSlot::SonicMatrix) = v;
         }},
        {"TextrhoWater", 6, 0.3, Seq::PreAnalysisAndLogRefresh,
         [](double v) { las().LASData(LASSlot::DensityFluid) = v; }},
        {"TextrhoMatrix", 7, 2.3, Seq::PreAnalysisAndLogRefresh,
         [](double v) { las().LASData(LASSlot::DensityMatrix) = v; }},
        {"TextResShale", 8, 1.0, Seq::RunUnderCode, [](double v) { va().LA_ResShale = v; }},
        {"TextVshCutoff", 9, std::nullopt, Seq::RunUnderCode, [](double v) { va().LA_VshCutoff = v; }},
        {"TextSWCutoff", 10, std::nullopt, Seq::RunUnderCode, [](double v) { va().LA_SwCutoff = v; }},
        {"TextPoroCutoff", 11, std::nullopt, Seq::RunUnderCode, [](double v) { va().LA_PoroCutoff = v; }},
        {"TextResArea", 0, std::nullopt, Seq::RunOnly, [](double v) { va().LA_ResArea = v; }},
        {"TextOilBo", 0, std::nullopt, Seq::RunOnly, [](double v) { va().LA_OilBo = v; }},
        {"TextGasBg", 0, std::nullopt, Seq::RunOnly, [](double v) { va().LA_GasBg = v; }},
    };
    return fields;
}

const ParameterFields::Field *ParameterFields::find(const QString &name)
{
    // A linear scan over the table, comparing names exactly with letter case counted.
    for (const Field &f : all())
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

std::optional<double> ParameterFields::accepted(const Field &field, const QString &text)
{
    // Text that gives no value is refused, and so is a value under the floor. For example,
    // TextWaterA refuses 0.05 and accepts 0.1, because the comparison is strict. Fields without a
    // floor accept any value.
    const std::optional<double> value = NumberText::typed(text);
    if (!value || (field.floor && *value < *field.floor))
        return std::nullopt;
    return value;
}

QString ParameterFields::fieldForCode(long long code)
{
    // Code 0 never reaches this scan, so the run-only fields are never named by a code.
    if (code >= 1 && code <= 18) {
        for (const Field &f : all())
            if (f.code == code)
                return QLatin1String(f.name);
        return {};
    }
    if (code >= 19 && code <= 30) {
        // 19 gives TextTop1 and 20 gives TextBot1. For 25, k = (25-17)/2 = 4 and the code is odd,
        // so TextTop4. For 26, integer division also gives 4 and the code is even, so TextBot4.
        // This reverses topCode and bottomCode.
        const long long k = code <= 20 ? 1 : (code - 17) / 2; // 21,22 -> 2 ... 29,30 -> 6
        const bool top = code <= 20 ? code == 19 : code % 2 == 1;
        return QStringLiteral("%1%2").arg(top ? QStringLiteral("TextTop") : QStringLiteral("TextBot")).arg(k);
    }
    // 31 gives TextRW1 and 36 gives TextRW6, the reverse of rwCode.
    if (code >= 31 && code <= 36)
        return QStringLiteral("TextRW%1").arg(code - 30);
    if (code == CalibrationCode)
        return QStringLiteral("TextCValue");
    // Zero, negative numbers and 38 or more give an empty name, so isFieldCode is false for them.
    return {};
}

} // namespace sandrill
