#pragma once

#include <QString>

namespace sandrill {

class PressureInputWindow;
class VXRFT_MDT;

// Pressure models in the tools database ("RFTModel_" tables): the pressure
// window's save button and the point-entry window's load button, the
// listings that open the pressure-model picker, the save of the current
// model under a picked well and the load of a picked model.
class PressureModels
{
public:
    // "Save to VX dB": nothing without points; otherwise the database is
    // opened (or chosen) and the picker opens in save mode.
    static void saveButton(VXRFT_MDT *window);
    // "Load VX dB Data": the database is opened (or chosen) and the picker
    // opens in load mode, or a message says there is no model.
    static void loadButton(PressureInputWindow *window);

    static void saveModel();
    static void loadModel();

    // Saves the current model under wellName; a failure is reported and sets
    // Global_dBase.FailSave to 1 (also when the engineer declines to replace
    // another well's model sharing the table).
    static void saveToDatabase(const QString &wellName);
    // What the save button and the picker's save both refuse, said once: no
    // pressure point. True when refused.
    static bool saidNothingToSave();
    // The picker's save: saveToDatabase, then the success message.
    static bool saveChosen(const QString &wellName);
    // The pressure window's well name is now text: an open save picker's
    // new entry follows it.
    static void wellNameShown(const QString &text);

    // Reads the model of table and applies it whole, or reports why not and
    // changes nothing but the well names.
    static void loadChosen(const QString &table, const QString &wellName);

    static QString noModelsMessage();
};

} // namespace sandrill
