#include "sandrill/plots/PlotWindowActivation.h"

#include "platform/VRadioSet.h"
#include "platform/VTextField.h"
#include "platform/Windows.h"
#include "sandrill/app/GlobalData_LAS.h"
#include "sandrill/app/VXLogAnalysis.h"

#include <QLabel>

VTextField *PlotWindowActivation::fieldForCode(VXLogAnalysis &m, std::int64_t code)
{
    VTextField *const fields[36] = {
        m.TextWaterA,   m.TextWaterM,   m.TextWaterN,    m.TextSonWater,  m.TextSonMatrix, m.TextrhoWater,
        m.TextrhoMatrix, m.TextResShale, m.TextVshCutoff, m.TextSWCutoff,  m.TextPoroCutoff, m.TextGRClean,
        m.TextGRShale,  m.TextSPClean,  m.TextSPShale,   m.TextNeuShale,  m.TextDenShale,  m.TextSonShale,
        m.TextTop1,     m.TextBot1,     m.TextTop2,      m.TextBot2,      m.TextTop3,      m.TextBot3,
        m.TextTop4,     m.TextBot4,     m.TextTop5,      m.TextBot5,      m.TextTop6,      m.TextBot6,
        m.TextRW1,      m.TextRW2,      m.TextRW3,       m.TextRW4,       m.TextRW5,       m.TextRW6,
    };
    if (code < 1 || code > 36)
        return nullptr;
    return fields[code - 1];
}

void PlotWindowActivation::run(QLabel *wellName, VRadioSet *showInterval)
{
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    wellName->setText(main->TextWellName->text());
    enableIntervals(showInterval);
    returnToEditedField(main);
}

void PlotWindowActivation::enableIntervals(VRadioSet *showInterval)
{
    for (int k = 1; k <= 5; ++k)
        showInterval->setMemberEnabled(k, GlobalData_LAS.LASData(50 + 3 * k) > 0);
}

void PlotWindowActivation::returnToEditedField(VXLogAnalysis *main)
{
    const std::int64_t code = GlobalData_LAS.ReturnMod;
    if (code < 1 || code > 36)
        return;
    GlobalData_LAS.ReturnMod = 0;
    main->showAndRaise();
    if (VTextField *field = fieldForCode(*main, code))
        field->setFocus(Qt::OtherFocusReason);
}
