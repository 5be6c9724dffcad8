/*
 * Copies the log model between a LogModel value and the program's global modules. captureFields
 * reads the unit switch, texts, KB elevation, parameters, interval columns and LASData from
 * GlobalData_Conv, GlobalData_VX_LogAnalysis and GlobalData_LAS. encode passes those fields,
 * together with the loaded log's names, units and samples, to LogModelRecord, and
 * estimatedRecordBytes sizes that log. install writes a model back into the same globals and moves
 * its log arrays in. The two member-pointer tables below give the slot order that both directions
 * use.
 */
#include "sandrill/core/models/LogModelState.h"

#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/models/LogModelRecord.h"

namespace sandrill {

namespace {

using Module = GlobalData_VX_LogAnalysisModule;

// Record fields 9..38 in order.
constexpr double Module::*Parameters[LogModel::ParameterCount] = {
    &Module::LA_GR0,        &Module::LA_GR100,      &Module::LA_SP0,        &Module::LA_SP100,
    &Module::LA_NPShale,    &Module::LA_DPShale,    &Module::LA_DTShale,    &Module::LA_ResShale,
    &Module::LA_WaterA,     &Module::LA_WaterM,     &Module::LA_WaterN,     &Module::LA_DTWater,
    &Module::LA_DTMatrix,   &Module::LA_VshCutoff,  &Module::LA_SwCutoff,   &Module::LA_PoroCutoff,
    &Module::LA_ResArea,    &Module::LA_OilBo,      &Module::LA_GasBg,      &Module::LA_Ro,
    &Module::LA_NeutronW,   &Module::LA_DensityW,   &Module::LA_NACL,       &Module::LA_Temp,
    &Module::RW_Check,      &Module::LA_ShaleModel, &Module::LA_PorosityModel, &Module::LA_SwModel,
    &Module::LA_PermModel,  &Module::LA_PermC,
};

// Model text slots 0..5 map to these members, the same way in captureFields and install, so each
// text goes back to the member it came from.
constexpr QString Module::*Texts[LogModel::TextCount] = {
    &Module::LA_WellName, &Module::LA_Location, &Module::LA_FieldName,
    &Module::LA_Zone,     &Module::LA_Date,     &Module::LA_Comments,
};

} // namespace

LogModel LogModelState::captureFields()
{
    const auto &va = GlobalData_VX_LogAnalysis;
    const auto &las = GlobalData_LAS;
    LogModel m;
    // Any nonzero flag counts as metric. install writes back 1.0 or 0.0.
    m.unitWord = GlobalData_Conv.Oilfield_Metric_Flag != 0 ? QStringLiteral("Metric") : QStringLiteral("Oilfield");
    for (int t = 0; t < LogModel::TextCount; ++t)
        m.texts[static_cast<std::size_t>(t)] = va.*Texts[t];
    m.kbElev = va.LA_KBElev;
    for (int p = 0; p < LogModel::ParameterCount; ++p)
        m.parameters[static_cast<std::size_t>(p)] = va.*Parameters[p];
    for (int k = 0; k < LogModel::ColumnCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        m.top[i] = va.LA_Top(k);
        m.bottom[i] = va.LA_Bot(k);
        m.rw[i] = va.LA_RW(k);
    }
    for (int j = 0; j < LogModel::SettingsCount; ++j)
        m.lasData[static_cast<std::size_t>(j)] = las.LASData(j);
    return m;
}

QByteArray LogModelState::encode(QByteArray &&into)
{
    // Only the fields are captured here. Names, units and samples are read from GlobalData_LAS
    // inside the record encoder, so the log is never copied into a LogModel first.
    return encode(captureFields(), std::move(into));
}

QByteArray LogModelState::encode(const LogModel &fields, QByteArray &&into)
{
    const auto &las = GlobalData_LAS;
    return LogModelRecord::encode(fields, las.LogName, las.LogUnits, las.LASLogData, std::move(into));
}

std::int64_t LogModelState::estimatedRecordBytes()
{
    const auto &las = GlobalData_LAS;
    // The curve and row counts are the doubles as stored in LASData. The estimate is 0 when they
    // give no samples or exceed the log.
    return LogModelRecord::estimatedSampleBytes(las.LASLogData, las.LASData(LASSlot::CurveCount),
                                                las.LASData(LASSlot::RowCount));
}

void LogModelState::install(LogModel &&m)
{
    auto &va = GlobalData_VX_LogAnalysis;
    auto &las = GlobalData_LAS;
    GlobalData_Conv.Oilfield_Metric_Flag = m.metric() ? 1.0 : 0.0;
    for (int t = 0; t < LogModel::TextCount; ++t)
        va.*Texts[t] = m.texts[static_cast<std::size_t>(t)];
    va.LA_KBElev = m.kbElev;
    for (int p = 0; p < LogModel::ParameterCount; ++p)
        va.*Parameters[p] = m.parameters[static_cast<std::size_t>(p)];
    for (int k = 0; k < LogModel::ColumnCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        va.LA_Top(k) = m.top[i];
        va.LA_Bot(k) = m.bottom[i];
        va.LA_RW(k) = m.rw[i];
    }
    for (int j = 0; j < LogModel::SettingsCount; ++j)
        las.LASData(j) = m.lasData[static_cast<std::size_t>(j)];
    // A model without a log carries the emptied arrays (see LogModelRecord).
    las.LogName = std::move(m.names);
    las.LogUnits = std::move(m.units);
    las.LASLogData = std::move(m.log);
}

} // namespace sandrill
