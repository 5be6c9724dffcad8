#include "sandrill/ui/mainwindow/ModelChoiceBoxes.h"

#include "platform/core/FlagGuard.h"
#include "platform/ui/VRadioSet.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/ui/app/VXLogAnalysis.h"

namespace sandrill {

namespace {

using Box = VXLogAnalysis::ModelChoice::Box;

constexpr int LastMember = 18;

// The member that stands for `code` in `box`, or -1.
int memberFor(Box box, double code)
{
    for (int i = 0; i <= LastMember; ++i) {
        const auto choice = VXLogAnalysis::hmParaChoice(i);
        if (choice.box == box && choice.code == code)
            return i;
    }
    return -1;
}

// Members stand in index order from the top of their box.
int firstEnabled(const VXLogAnalysis *main, Box box)
{
    for (int i = 0; i <= LastMember; ++i) {
        if (VXLogAnalysis::hmParaChoice(i).box == box && main->HMParaButton->memberEnabled(i))
            return i;
    }
    return -1;
}

} // namespace

void ModelChoiceBoxes::chooseEnabled(VXLogAnalysis *main)
{
    auto &va = GlobalData_VX_LogAnalysis;
    // A selection runs the analysis only while MainRun is 1; the caller runs it
    // once all three boxes are settled.
    FlagGuard noRun(va.MainRun, -1.0);
    const struct
    {
        Box box;
        const double &model;
    } boxes[] = {
        {Box::Shale, va.LA_ShaleModel},
        {Box::Porosity, va.LA_PorosityModel},
        {Box::Saturation, va.LA_SwModel},
    };
    for (const auto &b : boxes) {
        const int inForce = memberFor(b.box, b.model);
        if (inForce >= 0 && main->HMParaButton->memberEnabled(inForce))
            continue;
        const int usable = firstEnabled(main, b.box);
        if (usable >= 0)
            main->HMParaButton->select(usable);
    }
    va.MainRun = noRun.before();
}

} // namespace sandrill
