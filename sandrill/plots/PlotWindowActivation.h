#pragma once

#include <cstdint>

class QLabel;
class VRadioSet;
class VTextField;
class VXLogAnalysis;

// What the analysis plot windows do on every activation: take the main
// window's well name, enable the interval buttons of the intervals given so
// far, and, while a main-window edit holds its field code in
// GlobalData_LAS.ReturnMod, bring the main window back with the focus in that
// field (the code is consumed).
class PlotWindowActivation
{
public:
    // The main-window field of a code 1..36; nullptr for any other code.
    static VTextField *fieldForCode(VXLogAnalysis &main, std::int64_t code);

    static void run(QLabel *wellName, VRadioSet *showInterval);
};
