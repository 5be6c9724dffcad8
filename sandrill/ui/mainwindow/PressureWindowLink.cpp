#include "sandrill/ui/mainwindow/PressureWindowLink.h"

#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_RFT.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"

#include <QLabel>

namespace sandrill {

void PressureWindowLink::open(const QString &wellName)
{
    VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
    w->TextWellName->setText(wellName);
    const bool noPoints = GlobalData_RFT.PresDataPoints == 0;
    if (noPoints)
        w->GenerateData();
    const bool oilfield = GlobalData_Conv.Oilfield_Metric_Flag == 0;
    const QString unit = oilfield ? QStringLiteral("psi/ft") : QStringLiteral("kPa/m");
    for (QLabel *label : {w->Labelpsift, w->Labelpsift1, w->Labelpsift2})
        label->setText(unit);
    if (noPoints) {
        w->TextGradGas->setText(oilfield ? QStringLiteral("0.15") : QStringLiteral("3"));
        w->TextGradOil->setText(oilfield ? QStringLiteral("0.38") : QStringLiteral("8.5"));
        w->TextGradWater->setText(oilfield ? QStringLiteral("0.45") : QStringLiteral("10"));
    }
    w->showAndRaise();
}

void PressureWindowLink::showDatabase(const QString &fileName, bool setName)
{
    VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
    if (setName)
        w->sCoordinates5->setText(fileName);
    w->ChangedbButton->setEnabled(true);
}

namespace {

template <class W>
QStringList missingOf()
{
    QStringList missing;
    if constexpr (!requires(W *x) { x->TextWellName->setText(QString()); })
        missing << QStringLiteral("VXRFT_MDT::TextWellName");
    if constexpr (!requires(W *x) { x->GenerateData(); })
        missing << QStringLiteral("VXRFT_MDT::GenerateData()");
    if constexpr (!requires(W *x) { x->Labelpsift->setText(QString()); })
        missing << QStringLiteral("VXRFT_MDT::Labelpsift, Labelpsift1, Labelpsift2");
    if constexpr (!requires(W *x) { x->TextGradGas->setText(QString()); })
        missing << QStringLiteral("VXRFT_MDT::TextGradGas, TextGradOil, TextGradWater");
    if constexpr (!requires(W *x) { x->sCoordinates5->setText(QString()); })
        missing << QStringLiteral("VXRFT_MDT::sCoordinates5");
    if constexpr (!requires(W *x) { x->ChangedbButton->setEnabled(true); })
        missing << QStringLiteral("VXRFT_MDT::ChangedbButton");
    return missing;
}

} // namespace

QStringList PressureWindowLink::missingCalls() { return missingOf<VXRFT_MDT>(); }

} // namespace sandrill
