#pragma once

namespace sandrill {

class PressureInputWindow;
class VXRFT_MDT;

// Pressure models in the tools database: the pressure window's save button
// and the point-entry window's load button.
class PressureModels
{
public:
    static void saveButton(VXRFT_MDT *window);
    static void loadButton(PressureInputWindow *window);
};

} // namespace sandrill
