/*
 * Reuses the log-model picker for pressure-depth data, retitling it and rewiring its confirm
 * button so the chosen entry goes to PressureModels' load or save, by the mode in force.
 */
#include "sandrill/ui/pressure/ChoosePDWells.h"

#include "platform/core/Handlers.h"
#include "platform/ui/VPushButton.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/pressure/PressureModels.h"

namespace sandrill {

ChoosePDWells::ChoosePDWells(QWidget *parent) : ChooseWells(parent)
{
    setObjectName(QStringLiteral("ChoosePDWells"));
    setWindowTitle(QStringLiteral("   Select P-D Data to Load"));
    // The confirm button goes to the pressure models instead.
    QObject::disconnect(ContinueExport, &VPushButton::Action, nullptr, nullptr);
    // Connected after every earlier receiver of Action was removed, so this is the button's only
    // handler.
    Handlers::on(ContinueExport, &VPushButton::Action, this, &ChoosePDWells::ContinueExport_Action);
}

void ChoosePDWells::openFor(Mode mode, const QStringList &tables, const QStringList &wellNames,
                            const QString &newWellName)
{
    ChooseWells::openFor(mode, tables, wellNames, newWellName);
    // Only Load gets its own captions; other modes keep what the base openFor set.
    if (mode == Mode::Load) {
        ContinueExport->setText(QStringLiteral("Load P-D Data"));
        setWindowTitle(QStringLiteral("   Select P-D Data to Load"));
    }
}

void ChoosePDWells::ContinueExport_Action()
{
    QString table, wellName;
    // When takeChoice returns false, neither load nor save runs.
    if (!takeChoice(table, wellName))
        return;
    if (mode() == Mode::Load)
        PressureModels::loadChosen(table, wellName);
    else
        PressureModels::saveChosen(wellName);
}

} // namespace sandrill
