#pragma once

#include <cstdint>

class QLabel;

class VRadioSet;
class VTextField;

namespace sandrill {

class VXLogAnalysis;

// What the analysis plot windows do on every activation: take the main
// window's well name, enable the interval buttons of the intervals given so
// far, and, while a main-window edit holds its field code in
// GlobalData_LAS.ReturnMod, bring the main window back with the focus in that
// field (the code is consumed).
class PlotWindowActivation
{
public:
    // The main-window field of a code 1..37; nullptr for any other code.
    static VTextField *fieldForCode(VXLogAnalysis &main, std::int64_t code);

    static void run(QLabel *wellName, VRadioSet *showInterval);

    // Interval buttons 1..5 enabled exactly for the intervals given so far.
    static void enableIntervals(VRadioSet *showInterval);

    // While a main-window edit holds its field code (1..37) in
    // GlobalData_LAS.ReturnMod: consumes the code and brings the main window
    // back with the focus in that field. Any other code is left alone.
    static void returnToEditedField(VXLogAnalysis *main);

    // True while a main-window edit holds its field code (1..37).
    static bool editHoldsField();
};

} // namespace sandrill
