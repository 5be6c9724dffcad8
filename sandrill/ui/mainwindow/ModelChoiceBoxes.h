#pragma once

namespace sandrill {

class VXLogAnalysis;

// The shale, porosity and saturation boxes of the main window once the
// assigned curves have enabled or disabled their members.
class ModelChoiceBoxes
{
public:
    // In each of the three boxes whose model in force is a disabled member,
    // selects the first enabled member of the box (its action stores the new
    // model), so that the next run has a model the curves allow. A box with
    // no enabled member is left as it is. Selecting starts no run here.
    static void chooseEnabled(VXLogAnalysis *main);
};

} // namespace sandrill
