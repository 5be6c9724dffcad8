#pragma once

#include <QString>
#include <cstdint>

namespace corvinth {

// Program-wide values of Corvinth.
struct GlobalData_MainModule
{
    static constexpr std::int64_t AboutPage = 1;

    QString VX_Directory;                                   // working folder at start-up; empty = unset
    QString aVersionNumber = QStringLiteral("2025.0");
    std::int64_t HelpWindowIndex = 0;
    std::int64_t Oilfield_Metric_Flag = 0;                  // 0 oilfield, otherwise metric
    std::int64_t LastCheck = 0;                             // the picker's block anchor row

    bool metric() const { return Oilfield_Metric_Flag != 0; }
};

// The one instance, reached as GlobalData_Main.Property by every window and routine.
inline GlobalData_MainModule GlobalData_Main;

} // namespace corvinth
