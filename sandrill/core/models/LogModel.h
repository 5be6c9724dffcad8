#pragma once

#include "platform/core/VArray.h"

#include <QString>

#include <array>
#include <cstdint>

namespace sandrill {

// One stored log-analysis model as plain values: what the record holds, read
// and checked, ready to be applied as a whole.
struct LogModel
{
    // The six well texts in record order, as the data model holds them (every
    // comma written as the marker "_#x_").
    enum Text { WellName, Location, FieldName, Zone, Date, Comments, TextCount };

    // Record fields 9..38, in record order.
    static constexpr int ParameterCount = 30;
    static constexpr int ColumnCount = 7;   // interval table columns 0..6
    static constexpr int SettingsCount = 101; // LASData(0..100)

    QString unitWord; // "Metric" or "Oilfield"
    std::array<QString, TextCount> texts;
    double kbElev = 0;
    std::array<double, ParameterCount> parameters{};
    std::array<double, ColumnCount> top{}, bottom{}, rw{};
    std::array<double, SettingsCount> lasData{};

    // The log, present when curves > 0: names and units 0..curves (element 0
    // the depth curve), samples rows 1..rows (row 0 holds none) by columns
    // 0..curves.
    std::int64_t curves = 0;
    std::int64_t rows = 0;
    VArray<QString> names, units;
    VArray2D<double> log;

    bool hasLog() const { return curves > 0; }
    bool metric() const { return unitWord == QLatin1String("Metric"); }
};

} // namespace sandrill
