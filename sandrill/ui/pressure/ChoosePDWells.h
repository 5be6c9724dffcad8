#pragma once

#include "sandrill/ui/models/ChooseWells.h"

#include <QStringList>

namespace sandrill {

// The pressure-model picker: the log-model picker's window, list, tick rule
// and Cancel, with its own captions and its confirm button handing the
// chosen entry to the pressure models' load or save.
class ChoosePDWells : public ChooseWells
{
    Q_OBJECT

public:
    explicit ChoosePDWells(QWidget *parent = nullptr);

    void openFor(Mode mode, const QStringList &tables, const QStringList &wellNames,
                 const QString &newWellName = QString());

    void ContinueExport_Action();
};

} // namespace sandrill
