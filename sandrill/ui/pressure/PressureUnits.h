#pragma once

#include <QString>

#include <array>

namespace sandrill {

// The unit system of the pressure tool as the windows show it: the captions
// of the point grid and of the workbook import, the main window's hidden unit
// popup and the unit labels beside the pressure window's gradients always
// name the system in GlobalData_Conv.Oilfield_Metric_Flag.
class PressureUnits
{
public:
    static QString caption(bool metric);
    static QString gradientUnit(bool metric);
    // The gas, oil and water gradients a unit system starts with.
    static std::array<QString, 3> defaultGradients(bool metric);
    static bool metric();

    // Captions and labels of the windows after the flag.
    static void show();

    // The import's choice: the flag, the main window's popup and the labels;
    // when the system changes the gradient fields take its defaults (their
    // handlers recompute the fluid properties and the far ends).
    static void choose(double flag);

    // A stored model's system: the flag, the popup and the labels; the
    // gradient texts are the model's own.
    static void setFromModel(bool metric);
};

} // namespace sandrill
