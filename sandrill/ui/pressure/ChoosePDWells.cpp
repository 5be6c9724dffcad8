#include "sandrill/ui/pressure/ChoosePDWells.h"

#include "platform/core/Handlers.h"
#include "platform/ui/Interaction.h"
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
    Handlers::on(ContinueExport, &VPushButton::Action, this, &ChoosePDWells::ContinueExport_Action);
}

void ChoosePDWells::openFor(Mode mode, const QStringList &tables, const QStringList &wellNames,
                            const QString &newWellName)
{
    m_tables = tables;
    m_wellNames = wellNames;
    if (mode == Mode::Save)
        m_wellNames << newWellName;
    ChooseWells::openFor(mode, tables, wellNames, newWellName);
    if (mode == Mode::Load) {
        ContinueExport->setText(QStringLiteral("Load P-D Data"));
        setWindowTitle(QStringLiteral("   Select P-D Data to Load"));
    }
}

void ChoosePDWells::ContinueExport_Action()
{
    int ticked = 0;
    int chosen = 0;
    for (int r = 1; r < PropList1->rowCount(); ++r) {
        if (PropList1->cellCheck(r, 1)) {
            ++ticked;
            chosen = r;
        }
    }
    if (ticked == 0) {
        Interaction::instance().messageBox(QStringLiteral("Choose an option before continuing"));
        return;
    }
    if (ticked > 1) {
        Interaction::instance().messageBox(QStringLiteral("Only one option can be selected"));
        return;
    }
    const QString wellName = m_wellNames.value(chosen - 1);
    const QString table = m_tables.value(chosen - 1);
    hide();
    if (mode() == Mode::Load)
        PressureModels::loadChosen(table, wellName);
    else
        PressureModels::saveChosen(wellName);
}

} // namespace sandrill
