#include "sandrill/ui/mainwindow/PressureWindowLink.h"

#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_RFT.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QLabel>
#include <QPushButton>

namespace sandrill {

namespace {

template <class W>
void setWellName(W *w, const QString &name)
{
    if constexpr (requires(W *x) { x->TextWellName->setText(name); })
        w->TextWellName->setText(name);
}

template <class W>
void generateData(W *w)
{
    if constexpr (requires(W *x) { x->GenerateData(); })
        w->GenerateData();
}

template <class W>
void setUnitLabels(W *w, const QString &unit)
{
    if constexpr (requires(W *x) {
                      x->Labelpsift->setText(unit);
                      x->Labelpsift1->setText(unit);
                      x->Labelpsift2->setText(unit);
                  }) {
        w->Labelpsift->setText(unit);
        w->Labelpsift1->setText(unit);
        w->Labelpsift2->setText(unit);
    }
}

template <class W>
void setGradients(W *w, const QString &gas, const QString &oil, const QString &water)
{
    if constexpr (requires(W *x) {
                      x->TextGradGas->setText(gas);
                      x->TextGradOil->setText(oil);
                      x->TextGradWater->setText(water);
                  }) {
        w->TextGradGas->setText(gas);
        w->TextGradOil->setText(oil);
        w->TextGradWater->setText(water);
    }
}

template <class W>
void setDatabaseControls(W *w, const QString &fileName, bool setName)
{
    if constexpr (requires(W *x) { x->sCoordinates5->setText(fileName); })
        if (setName)
            w->sCoordinates5->setText(fileName);
    if constexpr (requires(W *x) { x->ChangedbButton->setEnabled(true); })
        w->ChangedbButton->setEnabled(true);
}

} // namespace

void PressureWindowLink::open(const QString &wellName)
{
    VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
    setWellName(w, wellName);
    if (GlobalData_RFT.PresDataPoints == 0)
        generateData(w);
    if (GlobalData_Conv.Oilfield_Metric_Flag == 0) {
        setUnitLabels(w, QStringLiteral("psi/ft"));
        if (GlobalData_RFT.PresDataPoints == 0)
            setGradients(w, QStringLiteral("0.15"), QStringLiteral("0.38"), QStringLiteral("0.45"));
    } else {
        setUnitLabels(w, QStringLiteral("kPa/m"));
        if (GlobalData_RFT.PresDataPoints == 0)
            setGradients(w, QStringLiteral("3"), QStringLiteral("8.5"), QStringLiteral("10"));
    }
    w->showAndRaise();
}

void PressureWindowLink::showDatabase(const QString &fileName, bool setName)
{
    setDatabaseControls(Windows::ref<VXRFT_MDT>(), fileName, setName);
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
