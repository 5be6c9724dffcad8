#pragma once

#include <QString>

namespace sandrill {

// Working folder, version text and help page of Sandrill.
struct GlobalData_MainModule
{
    QString aVersionNumber = QStringLiteral("2025.0");
    double HelpWindowIndex = 0;
    QString VX_Directory; // absolute path of the working folder; empty = unset
};

// The one instance, reached as GlobalData_Main.Property by every window and routine.
inline GlobalData_MainModule GlobalData_Main;

} // namespace sandrill
