#include "sandrill/ui/models/LogModelForm.h"

#include "platform/ui/VTextField.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/core/models/LogModelState.h"
#include "sandrill/core/parameters/ParameterFields.h"
#include "sandrill/ui/app/VXLogAnalysis.h"

namespace sandrill {

LogModel LogModelForm::capture(const VXLogAnalysis &main)
{
    LogModel m = LogModelState::captureFields();
    // The settings vector keeps its own copy of what these fields store, and
    // an import or Clear Data empties it while the fields go on showing their
    // values (before any import it holds none yet): the record takes what the
    // field stands for, as its edit would store it.
    const std::pair<const VTextField *, int> copies[] = {
        {main.TextSonWater, LASSlot::SonicFluid},
        {main.TextSonMatrix, LASSlot::SonicMatrix},
        {main.TextrhoWater, LASSlot::DensityFluid},
        {main.TextrhoMatrix, LASSlot::DensityMatrix},
    };
    for (const auto &[field, slot] : copies) {
        const ParameterFields::Field *rule = ParameterFields::find(field->objectName());
        if (!rule)
            continue;
        if (const auto value = ParameterFields::accepted(*rule, field->text()))
            m.lasData[static_cast<std::size_t>(slot)] = *value;
    }
    // The whole zone's Rw is the one the run reads from its field, not the
    // last one stored: an Rw field's edit stores no number of 0 or below, so
    // after a run that stopped for want of an Rw the model would otherwise
    // carry the Rw of the log before. A number beyond the range of a double
    // leaves the stored one, as in the run.
    m.rw[1] = main.wholeZoneRw();
    return m;
}

} // namespace sandrill
