/*
 * Tests the VXLogAnalysis main form as it is built and as it is opened. The checks cover the text
 * fields' default text, design place and flags; the captions and panels; the model radio buttons
 * and their codes; and the empty results table. They also cover the handler connections, the
 * placement on opening, proportional resizing and tab order. Places are compared in the 1165 x 780
 * design area below the toolbar through designRect. build() makes a window that is neither opened
 * nor registered, while Windows::ref opens one. modelSnapshot checks that neither step changes the
 * data model apart from LA_RW(1).
 */
#include "platform/ui/Interaction.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace sandrill;

namespace {

// Each test starts and ends with every window closed and the globals reset, so a form opened with
// Windows::ref starts from the default data model.
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Windows::closeAll();
        GlobalData::resetAll();
    }
    void TearDown() override
    {
        Windows::closeAll();
        GlobalData::resetAll();
        Interaction::install(nullptr);
    }

    // A built window, not opened and not registered.
    static std::unique_ptr<VXLogAnalysis> build() { return std::make_unique<VXLogAnalysis>(); }

    // Position in the 1165 x 780 design area.
    static QRect designRect(const VXLogAnalysis &w, const QWidget *c)
    {
        // Mapping the top-left corner into contentArea leaves out the toolbar and the window
        // frame, so the result compares directly with the design numbers.
        return QRect(c->mapTo(w.contentArea(), QPoint()), c->size());
    }
};

// Everything the form could disturb in the data model, as text.
QStringList modelSnapshot()
{
    // Captures every parameter, flag and text of both modules, plus every entry of LA_RW, LA_Top,
    // LA_Bot and LASData, so any write the form makes shows as a difference.
    const auto &a = GlobalData_VX_LogAnalysis;
    const auto &l = GlobalData_LAS;
    QStringList s;
    const double values[] = {a.LA_WaterA,   a.LA_WaterM,     a.LA_WaterN,     a.LA_DTWater,    a.LA_DTMatrix,
                             a.LA_DTShale,  a.LA_GR0,        a.LA_GR100,      a.LA_SP0,        a.LA_SP100,
                             a.LA_NPShale,  a.LA_DPShale,    a.LA_ResShale,   a.LA_VshCutoff,  a.LA_SwCutoff,
                             a.LA_PoroCutoff, a.LA_PermC,    a.LA_ResArea,    a.LA_OilBo,      a.LA_GasBg,
                             a.LA_ShaleModel, a.LA_PorosityModel, a.LA_SwModel, a.LA_PermModel, a.LA_Ro,
                             a.LA_NeutronW, a.LA_DensityW,   a.LA_RWLog,      a.LA_NACL,       a.LA_Temp,
                             a.LATempF,     a.LA_RWSal,      a.LA_KBElev,     a.RW_Check,      a.MainRun,
                             l.PlotTop,     l.PlotBottom,    l.PlotTopPre,    l.PlotBottomPre, l.PlotTopJRW,
                             l.PlotBottomJRW};
    // Seventeen significant digits make two doubles that differ even in their last bit print
    // differently.
    for (double v : values)
        s << QString::number(v, 'g', 17);
    s << a.LA_WellName << a.LA_Location << a.LA_FieldName << a.LA_Zone << a.LA_Date << a.LA_Comments;
    for (std::int64_t f : {l.NoSIM, l.ReturnMod, l.JRW_1, l.JRW_2, l.JRWFirstTime, l.ClearData})
        s << QString::number(f);
    // The arrays are walked from 0 through ubound inclusive, placeholder entry included.
    for (std::int64_t i = 0; i <= a.LA_RW.ubound(); ++i)
        s << QString::number(a.LA_RW(i)) << QString::number(a.LA_Top(i)) << QString::number(a.LA_Bot(i));
    for (std::int64_t i = 0; i <= l.LASData.ubound(); ++i)
        s << QString::number(l.LASData(i));
    return s;
}

// One row of the field table; the member pointer lets a single table drive checks on whichever
// window is built.
struct FieldCase
{
    VTextField *VXLogAnalysis::*member;
    const char *name;
    const char16_t *text;
    QRect rect; // design position
    // Expected tab stop: the field must be both enabled and accept Tab focus.
    bool tabStop;
    bool readOnly;
};

// Grouped as the form is; the list order is not the tab order. An empty u"" means the field starts
// with no text.
const FieldCase kFields[] = {
    // Well information
    {&VXLogAnalysis::TextWellName, "TextWellName", u"", {99, 81, 150, 22}, true, false},
    {&VXLogAnalysis::TextLocation, "TextLocation", u"", {99, 106, 150, 22}, true, false},
    {&VXLogAnalysis::TextFieldName, "TextFieldName", u"", {99, 132, 150, 22}, true, false},
    {&VXLogAnalysis::TextZone, "TextZone", u"", {99, 158, 150, 22}, true, false},
    {&VXLogAnalysis::TextKBElev, "TextKBElev", u"", {99, 184, 60, 22}, true, false},
    {&VXLogAnalysis::TextDate, "TextDate", u"", {99, 210, 150, 22}, true, false},
    // Shale parameters
    {&VXLogAnalysis::TextGRClean, "TextGRClean", u"0", {429, 86, 50, 22}, true, false},
    {&VXLogAnalysis::TextGRShale, "TextGRShale", u"100", {429, 108, 50, 22}, true, false},
    {&VXLogAnalysis::TextSPClean, "TextSPClean", u"0", {429, 132, 50, 22}, true, false},
    {&VXLogAnalysis::TextSPShale, "TextSPShale", u"100", {429, 154, 50, 22}, true, false},
    {&VXLogAnalysis::TextNeuShale, "TextNeuShale", u"0.45", {429, 178, 50, 22}, true, false},
    {&VXLogAnalysis::TextDenShale, "TextDenShale", u"0.03", {429, 200, 50, 22}, true, false},
    {&VXLogAnalysis::TextSonShale, "TextSonShale", u"135", {429, 225, 50, 22}, true, false},
    // Analysis parameters
    {&VXLogAnalysis::TextWaterA, "TextWaterA", u"0.62", {65, 334, 40, 20}, true, false},
    {&VXLogAnalysis::TextWaterM, "TextWaterM", u"2.15", {137, 333, 40, 20}, true, false},
    {&VXLogAnalysis::TextWaterN, "TextWaterN", u"2", {209, 333, 40, 20}, true, false},
    {&VXLogAnalysis::TextSonWater, "TextSonWater", u"189", {146, 365, 50, 22}, true, false},
    {&VXLogAnalysis::TextSonMatrix, "TextSonMatrix", u"55.5", {146, 387, 50, 22}, true, false},
    {&VXLogAnalysis::TextrhoWater, "TextrhoWater", u"1.0", {146, 417, 50, 22}, true, false},
    {&VXLogAnalysis::TextrhoMatrix, "TextrhoMatrix", u"2.65", {146, 439, 50, 22}, true, false},
    {&VXLogAnalysis::TextResShale, "TextResShale", u"5", {146, 467, 50, 22}, true, false},
    {&VXLogAnalysis::TextVshCutoff, "TextVshCutoff", u"0.6", {64, 523, 40, 20}, true, false},
    {&VXLogAnalysis::TextSWCutoff, "TextSWCutoff", u"0.6", {144, 525, 40, 20}, true, false},
    {&VXLogAnalysis::TextPoroCutoff, "TextPoroCutoff", u"0.01", {224, 524, 40, 20}, true, false},
    {&VXLogAnalysis::TextResArea, "TextResArea", u"", {128, 589, 50, 22}, true, false},
    {&VXLogAnalysis::TextOilBo, "TextOilBo", u"", {128, 615, 50, 22}, true, false},
    {&VXLogAnalysis::TextGasBg, "TextGasBg", u"", {123, 641, 60, 22}, true, false},
    // Water resistivity
    {&VXLogAnalysis::TextRo, "TextRo", u"", {468, 358, 40, 22}, true, false},
    {&VXLogAnalysis::TextNeutronW, "TextNeutronW", u"", {468, 381, 40, 22}, true, false},
    {&VXLogAnalysis::TextDensityW, "TextDensityW", u"", {468, 404, 40, 22}, true, false},
    {&VXLogAnalysis::TextRwLog, "TextRwLog", u"", {397, 436, 61, 22}, false, true},
    {&VXLogAnalysis::TextNACL, "TextNACL", u"", {467, 545, 50, 22}, true, false},
    {&VXLogAnalysis::TextTemp, "TextTemp", u"", {472, 568, 40, 22}, true, false},
    {&VXLogAnalysis::TextRwSalinity, "TextRwSalinity", u"", {396, 601, 61, 22}, false, true},
    // Evaluation table: Well Top and Bottom are written by code only
    {&VXLogAnalysis::TextTop1, "TextTop1", u"0", {686, 86, 60, 22}, false, true},
    {&VXLogAnalysis::TextBot1, "TextBot1", u"", {686, 109, 60, 22}, false, true},
    {&VXLogAnalysis::TextRW1, "TextRW1", u"0.2", {686, 132, 60, 22}, true, false},
    {&VXLogAnalysis::TextTop2, "TextTop2", u"0", {758, 86, 60, 22}, true, false},
    {&VXLogAnalysis::TextBot2, "TextBot2", u"", {758, 109, 60, 22}, true, false},
    {&VXLogAnalysis::TextRW2, "TextRW2", u"", {758, 132, 60, 22}, true, false},
    {&VXLogAnalysis::TextTop3, "TextTop3", u"0", {830, 86, 60, 22}, true, false},
    {&VXLogAnalysis::TextBot3, "TextBot3", u"", {830, 109, 60, 22}, true, false},
    {&VXLogAnalysis::TextRW3, "TextRW3", u"", {830, 132, 60, 22}, true, false},
    {&VXLogAnalysis::TextTop4, "TextTop4", u"0", {902, 86, 60, 22}, true, false},
    {&VXLogAnalysis::TextBot4, "TextBot4", u"", {902, 109, 60, 22}, true, false},
    {&VXLogAnalysis::TextRW4, "TextRW4", u"", {902, 132, 60, 22}, true, false},
    {&VXLogAnalysis::TextTop5, "TextTop5", u"0", {974, 86, 60, 22}, true, false},
    {&VXLogAnalysis::TextBot5, "TextBot5", u"", {974, 109, 60, 22}, true, false},
    {&VXLogAnalysis::TextRW5, "TextRW5", u"", {974, 132, 60, 22}, true, false},
    {&VXLogAnalysis::TextTop6, "TextTop6", u"0", {1046, 86, 60, 22}, true, false},
    {&VXLogAnalysis::TextBot6, "TextBot6", u"", {1046, 109, 60, 22}, true, false},
    {&VXLogAnalysis::TextRW6, "TextRW6", u"", {1046, 132, 60, 22}, true, false},
    // Log assignments: a display, only Sw-ext can be typed into
    {&VXLogAnalysis::TextDepth, "TextDepth", u"-99", {609, 221, 55, 22}, false, true},
    {&VXLogAnalysis::TextGR, "TextGR", u"-99", {712, 212, 55, 22}, false, true},
    {&VXLogAnalysis::TextSP, "TextSP", u"-99", {712, 234, 55, 22}, false, true},
    {&VXLogAnalysis::TextDens, "TextDens", u"-99", {832, 200, 55, 22}, false, true},
    {&VXLogAnalysis::TextNeut, "TextNeut", u"-99", {832, 222, 55, 22}, false, true},
    {&VXLogAnalysis::TextSon, "TextSon", u"-99", {832, 244, 55, 22}, false, true},
    {&VXLogAnalysis::TextRt, "TextRt", u"-99", {944, 211, 55, 22}, false, true},
    {&VXLogAnalysis::TextRxo, "TextRxo", u"-99", {944, 233, 55, 22}, false, true},
    {&VXLogAnalysis::TextPoro, "TextPoro", u"-99", {1072, 200, 55, 22}, false, true},
    {&VXLogAnalysis::TextPerm, "TextPerm", u"-99", {1072, 222, 55, 22}, false, true},
    {&VXLogAnalysis::TextSWext, "TextSWext", u"-99", {1071, 244, 55, 23}, false, false},
    // Calibration
    {&VXLogAnalysis::TextCValue, "TextCValue", u"1", {1088, 362, 38, 20}, false, false},
};

TEST_F(MainFormTest, EveryFieldShowsItsDesignedTextPlaceAndFlags)
{
    auto w = build();
    for (const FieldCase &c : kFields) {
        SCOPED_TRACE(c.name);
        // Reads this window's field through the member pointer in the table.
        VTextField *f = (*w).*(c.member);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), QLatin1String(c.name));
        EXPECT_EQ(f->text(), QString::fromUtf16(c.text));
        EXPECT_EQ(designRect(*w, f), c.rect);
        EXPECT_EQ(f->isReadOnly(), c.readOnly);
        // A disabled field is never reached by Tab, so TextTop1 and TextBot1 count as non-stops
        // whatever their focus policy.
        const bool tabStop = f->isEnabled() && (f->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(tabStop, c.tabStop);
        // Only the horizontal bits are compared; the vertical alignment is masked off.
        EXPECT_EQ(f->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_FALSE(f->isHidden());
    }
    // The whole zone's depth range is greyed out; every other field is enabled.
    EXPECT_FALSE(w->TextTop1->isEnabled());
    EXPECT_FALSE(w->TextBot1->isEnabled());
    EXPECT_TRUE(w->TextTop2->isEnabled());
    // A depth with four decimals shows whole there (a field keeps about 8 pixels for its frame and margins).
    for (VTextField *f : {w->TextTop1, w->TextBot1})
        EXPECT_LE(QFontMetrics(f->font()).horizontalAdvance(QStringLiteral("1078.4476")), f->width() - 8);

    // TextComments is a VTextArea rather than a VTextField, so it is checked apart from the table.
    ASSERT_NE(w->TextComments, nullptr);
    EXPECT_EQ(w->TextComments->text(), QString());
    EXPECT_EQ(designRect(*w, w->TextComments), QRect(98, 236, 165, 41));
    // Tab leaves the comments area instead of typing a tab, which the tab order test relies on.
    EXPECT_TRUE(w->TextComments->tabChangesFocus());
}

struct LabelCase
{
    QLabel *VXLogAnalysis::*member;
    const char16_t *text;
};

TEST_F(MainFormTest, CaptionsAndUnitsKeepTheirExactText)
{
    const LabelCase labels[] = {
        {&VXLogAnalysis::LabelWellName, u"Well Name"},
        {&VXLogAnalysis::LabelComments, u"Comments"},
        {&VXLogAnalysis::LabeKBElevft, u"feet"},
        {&VXLogAnalysis::LabelGRCl, u"Gamma Ray Clean"},
        {&VXLogAnalysis::LabelNeuSh, u"Neutron Porosity Shale"},
        {&VXLogAnalysis::LabelSonSh, u"Sonic \u2206T Shale"},
        {&VXLogAnalysis::LabelSh1, u"API"},
        {&VXLogAnalysis::LabelSh3, u"mV"},
        {&VXLogAnalysis::LabelSh5, u"dec"},
        {&VXLogAnalysis::LabelSh7, u"\u00B5s/ft"},
        {&VXLogAnalysis::LabelWaterA, u"a="},
        {&VXLogAnalysis::LabelSonWat, u"Sonic \u2206T Water"},
        {&VXLogAnalysis::LabelSonMat, u"Sonic \u2206T Matrix"},
        {&VXLogAnalysis::LabelSh9, u"\u00B5s/ft"},
        {&VXLogAnalysis::LabelSh10, u"\u00B5s/ft"},
        {&VXLogAnalysis::LabelrhoWat, u"rho Fluid"},
        {&VXLogAnalysis::Labelrhow, u"g/cc"},
        {&VXLogAnalysis::Labelrhoma, u"g/cc"},
        {&VXLogAnalysis::LabelResSh, u"Shale Resistivity"},
        {&VXLogAnalysis::LabelSh8, u"ohm-m"},
        {&VXLogAnalysis::LabelLog1, u"Net Pay Cutoffs"},
        {&VXLogAnalysis::LabelVshCO, u"Vsh<="},
        {&VXLogAnalysis::LabelPoroCO, u"PHI>="},
        {&VXLogAnalysis::LabelLog2, u"Reservoir Parameters"},
        {&VXLogAnalysis::LabelAcres, u"Acres"},
        {&VXLogAnalysis::LabelAcres2, u"vol/vol"},
        {&VXLogAnalysis::LabelRo, u"Resistivity in  Water Zone"},
        {&VXLogAnalysis::LabelNACL, u"Water Salinity (ppmNACL)"},
        {&VXLogAnalysis::LabelTemp, u"Interval temperature, \u02DAF"},
        {&VXLogAnalysis::LabelRw_Salinity, u"Rw_Salinity"},
        {&VXLogAnalysis::LabelInt1, u"Well"},
        {&VXLogAnalysis::LabelInt6, u"Interval 5"},
        {&VXLogAnalysis::LabelIntRw, u"Water Resistivity, Rw"},
        {&VXLogAnalysis::sMin10, u"Sonic \u2206T"},
        {&VXLogAnalysis::sMin17, u"Sw-ext"},
        {&VXLogAnalysis::LabelPress, u"-99 = not assigned"},
        {&VXLogAnalysis::LabelPress1, u"Assigned in Log Data Window"},
        {&VXLogAnalysis::LabelCValue, u"Calibration="},
        {&VXLogAnalysis::LabelResults, u"Analysis Results - Interval Weighted Averages"},
        {&VXLogAnalysis::sCoordinates5, u""},
    };
    auto w = build();
    for (const LabelCase &c : labels) {
        QLabel *l = (*w).*(c.member);
        ASSERT_NE(l, nullptr);
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_EQ(l->text(), QString::fromUtf16(c.text));
    }
    // The shale-resistivity caption sits on the panel, not in the group.
    EXPECT_EQ(w->LabelResSh->parentWidget(), w->Rectangle6);
    // The Analysis Parameters group shares Rectangle6 with the shale resistivity caption.
    EXPECT_EQ(w->PriceBox1->parentWidget(), w->Rectangle6);
    EXPECT_EQ(w->PriceBox1->title(), QStringLiteral("Analysis Parameters"));
    EXPECT_EQ(w->WateraBox->title(), QStringLiteral("Water Resistivity"));
    EXPECT_EQ(w->Flood->title(), QStringLiteral("Log Data"));
    // The assignment fields lie in LogAssignments inside the Log Data group; the handler test uses
    // this parent to tell display fields apart.
    EXPECT_EQ(w->LogAssignments->parentWidget(), w->Flood);
}

TEST_F(MainFormTest, PanelsAndGroupsStandWhereDesigned)
{
    auto w = build();
    // Each grey panel and the group drawn on it appear as a pair, the group a few pixels in
    // (Rectangle4 at 16,50 and WellInfoBox at 20,51). Because designRect maps into contentArea,
    // nested widgets are compared in design coordinates too.
    const struct
    {
        QWidget *widget;
        QRect rect;
    } cases[] = {
        {w->Rectangle4, {16, 50, 256, 246}},   {w->WellInfoBox, {20, 51, 249, 243}},
        {w->Rectangle5, {277, 50, 256, 226}},  {w->ShaleParameterBox, {280, 51, 249, 223}},
        {w->Rectangle6, {16, 303, 256, 372}},  {w->PriceBox1, {19, 304, 249, 369}},
        {w->Rectangle7, {277, 283, 256, 392}}, {w->WateraBox, {280, 284, 249, 389}},
        {w->Rectangle8, {538, 50, 607, 226}},  {w->Flood, {540, 51, 602, 225}},
        {w->LogAssignments, {544, 172, 594, 100}}, {w->Rectangle3, {538, 283, 607, 139}},
        {w->ShaleBox, {542, 284, 150, 137}},   {w->PorosityBox, {696, 284, 150, 137}},
        {w->WaterSatBox, {850, 284, 150, 137}}, {w->PermBox, {1004, 284, 136, 137}},
        {w->RunLogResultsListbox, {538, 462, 607, 302}}, {w->LabelResults, {542, 430, 597, 30}},
        {w->ChangedbButton, {22, 14, 108, 25}}, {w->RunPreJRWButton, {348, 11, 110, 30}},
        {w->RunJRWButton, {538, 11, 187, 30}}, {w->sCoordinates5, {769, 17, 374, 18}},
        {w->PlotLogButton, {100, 697, 94, 30}}, {w->PlotPreJRWButton, {223, 697, 112, 30}},
        {w->PlotJRWButton, {364, 697, 94, 30}}, {w->ButtonSaveImage, {22, 743, 115, 22}},
        {w->ClearButton1, {758, 158, 60, 18}}, {w->ClearButton5, {1046, 158, 60, 18}},
        {w->ShaleInfo, {654, 297, 30, 19}},    {w->SWInfo, {960, 394, 30, 19}},
        {w->PermInfo, {1091, 394, 30, 19}},    {w->Popup_Units, {159, 15, 82, 22}},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.widget, nullptr);
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(designRect(*w, c.widget), c.rect);
    }
    // Grey panels lie beneath their groups.
    EXPECT_EQ(w->WellInfoBox->parentWidget(), w->Rectangle4);
    // The panel colour is drawn only because autoFillBackground is on.
    EXPECT_EQ(w->Rectangle4->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_TRUE(w->Rectangle4->autoFillBackground());
}

TEST_F(MainFormTest, ButtonsAndPopupStartHiddenOrVisibleAsDesigned)
{
    auto w = build();
    // The units popup starts hidden but holds both entries, with Oilfield selected.
    EXPECT_TRUE(w->Popup_Units->isHidden());
    EXPECT_EQ(w->Popup_Units->count(), 2);
    EXPECT_EQ(w->Popup_Units->itemText(0), QStringLiteral("Oilfield"));
    EXPECT_EQ(w->Popup_Units->itemText(1), QStringLiteral("Metric"));
    EXPECT_EQ(w->Popup_Units->listIndex(), 0);
    EXPECT_FALSE(w->Popup_Units->focusPolicy() & Qt::TabFocus);

    // The run and plot buttons start hidden; only ChangedbButton and ButtonSaveImage are visible
    // at first.
    for (VPushButton *hidden : {w->RunPreJRWButton, w->RunJRWButton, w->PlotLogButton, w->PlotPreJRWButton,
                                w->PlotJRWButton}) {
        SCOPED_TRACE(hidden->objectName().toStdString());
        EXPECT_TRUE(hidden->isHidden());
    }
    const struct
    {
        VPushButton *button;
        const char *caption;
    } buttons[] = {{w->ChangedbButton, "Change VX dB"}, {w->ButtonSaveImage, "Capture Screen"},
                   {w->RunPreJRWButton, "Pre-JRW"},     {w->RunJRWButton, "Jorwick"},
                   {w->PlotLogButton, "Log Plots"},     {w->PlotPreJRWButton, "Pre-JRW Plots"},
                   {w->PlotJRWButton, "JRW Plots"},     {w->ClearButton1, "Clear All"},
                   {w->ClearButton2, "Clear 2 to 5"},   {w->ClearButton3, "Clear 3 to 5"},
                   {w->ClearButton4, "Clear 4 to 5"},   {w->ClearButton5, "Clear 5 to 5"},
                   {w->ShaleInfo, "Info"},              {w->SWInfo, "Info"},
                   {w->PermInfo, "Info"}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), QLatin1String(b.caption));
        // No button accepts Tab focus, so the tab order runs through text fields only.
        EXPECT_FALSE(b.button->focusPolicy() & Qt::TabFocus);
    }
    EXPECT_FALSE(w->ChangedbButton->isHidden());
    EXPECT_FALSE(w->ButtonSaveImage->isHidden());
    EXPECT_TRUE(w->RunJRWButton->font().bold());
}

TEST_F(MainFormTest, ModelChoicesCarryTheirIndicesCodesAndSelection)
{
    using Box = VXLogAnalysis::ModelChoice::Box;
    auto w = build();
    // index is the member's position in HMParaButton, and code is the number the chosen box stores
    // in its model field. Indices 2, 6 and 7 are gaps. Example: index 12, Minimum, gives Shale
    // code 5, the LA_ShaleModel checked below.
    const struct
    {
        int index;
        const char16_t *caption;
        QGroupBox *VXLogAnalysis::*box;
        Box model;
        double code;
        bool selected;
    } members[] = {
        {8, u"Gamma Ray", &VXLogAnalysis::ShaleBox, Box::Shale, 1, false},
        {9, u"Clavier", &VXLogAnalysis::ShaleBox, Box::Shale, 2, false},
        {10, u"SP", &VXLogAnalysis::ShaleBox, Box::Shale, 3, false},
        {11, u"N-D CrossPlot", &VXLogAnalysis::ShaleBox, Box::Shale, 4, false},
        {12, u"Minimum", &VXLogAnalysis::ShaleBox, Box::Shale, 5, true},
        {13, u"Sonic", &VXLogAnalysis::PorosityBox, Box::Porosity, 1, false},
        {14, u"Density", &VXLogAnalysis::PorosityBox, Box::Porosity, 2, false},
        {15, u"Neutron", &VXLogAnalysis::PorosityBox, Box::Porosity, 3, false},
        {16, u"N-D CrossPlot", &VXLogAnalysis::PorosityBox, Box::Porosity, 4, false},
        {17, u"N-D Shaley Sand", &VXLogAnalysis::PorosityBox, Box::Porosity, 5, true},
        {18, u"NMR phi", &VXLogAnalysis::PorosityBox, Box::Porosity, 6, false},
        {0, u"Archie", &VXLogAnalysis::WaterSatBox, Box::Saturation, 1, true},
        {1, u"Simandoux", &VXLogAnalysis::WaterSatBox, Box::Saturation, 2, false},
        {3, u"Poupon", &VXLogAnalysis::WaterSatBox, Box::Saturation, 3, false},
        {4, u"Wyllie", &VXLogAnalysis::PermBox, Box::Permeability, 1, true},
        {5, u"Timur", &VXLogAnalysis::PermBox, Box::Permeability, 2, false},
    };
    for (const auto &m : members) {
        SCOPED_TRACE(m.index);
        QRadioButton *r = w->hmParaMember(m.index);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(w->HMParaButton->member(m.index), r);
        EXPECT_EQ(r->text(), QString::fromUtf16(m.caption));
        // Each member's parent is its group box, and radio buttons exclude only siblings, so each
        // box selects on its own.
        EXPECT_EQ(r->parentWidget(), (*w).*(m.box));
        EXPECT_EQ(r->isChecked(), m.selected);
        EXPECT_TRUE(r->isEnabled());
        EXPECT_FALSE(r->isHidden());
        EXPECT_FALSE(r->focusPolicy() & Qt::TabFocus);
        // hmParaChoice is static and maps an index without needing a window.
        const auto choice = VXLogAnalysis::hmParaChoice(m.index);
        EXPECT_EQ(choice.box, m.model);
        EXPECT_EQ(choice.code, m.code);
    }
    // The selection agrees with the data model the analysis starts from.
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_ShaleModel, 5);
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_PorosityModel, 5);
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_SwModel, 1);
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_PermModel, 1);

    // Indices without a member store nothing and show nothing.
    for (int index : {2, 6, 7, -1, 19}) {
        // 2, 6 and 7 are the gaps inside the set; -1 and 19 lie outside it.
        SCOPED_TRACE(index);
        EXPECT_EQ(w->hmParaMember(index), nullptr);
        EXPECT_EQ(VXLogAnalysis::hmParaChoice(index).box, Box::None);
    }
    // The gap indices exist as members of the set but are hidden and disabled, even though
    // hmParaMember answers null for them.
    for (int index : {2, 6, 7}) {
        EXPECT_TRUE(w->HMParaButton->member(index)->isHidden());
        EXPECT_FALSE(w->HMParaButton->member(index)->isEnabled());
    }

    // Each box is its own exclusive group.
    w->hmParaMember(8)->click();
    // Clicking Gamma Ray clears Minimum only; the choices in the porosity, saturation and
    // permeability boxes stay.
    EXPECT_TRUE(w->hmParaMember(8)->isChecked());
    EXPECT_FALSE(w->hmParaMember(12)->isChecked());
    EXPECT_TRUE(w->hmParaMember(17)->isChecked());
    EXPECT_TRUE(w->hmParaMember(0)->isChecked());
    EXPECT_TRUE(w->hmParaMember(4)->isChecked());
    // Timur clears Wyllie within the permeability box and leaves the shale choice of Gamma Ray
    // alone.
    w->hmParaMember(5)->click();
    EXPECT_FALSE(w->hmParaMember(4)->isChecked());
    EXPECT_TRUE(w->hmParaMember(8)->isChecked());
}

TEST_F(MainFormTest, ResultsTableHasHeadingsAndNamedRowsWithEmptyValues)
{
    auto w = build();
    PropertyList2 *t = w->RunLogResultsListbox;
    // Seven columns: Parameter, then Well and Interval 1 to Interval 5.
    ASSERT_EQ(t->columnCount(), 7);
    EXPECT_FALSE(t->horizontalHeader()->isHidden()); // heading row shown
    const QStringList headings{QStringLiteral("Parameter"),  QStringLiteral("Well"),       QStringLiteral("Interval 1"),
                               QStringLiteral("Interval 2"), QStringLiteral("Interval 3"), QStringLiteral("Interval 4"),
                               QStringLiteral("Interval 5")};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(t->horizontalHeaderItem(c)->text(), headings[c]);

    // Fourteen rows in this order, matching the 14 entries per column that EngineReference keeps,
    // where entry 11 is Gas Indicator.
    const QStringList rows{QStringLiteral("Net Pay"),       QStringLiteral("Vshale"),
                           QStringLiteral("Porosity"),      QStringLiteral("Water Saturation"),
                           QStringLiteral("Permeability"),  QStringLiteral("TOC - Sonic"),
                           QStringLiteral("TOC - Density"), QStringLiteral("phi-h"),
                           QStringLiteral("phi-(1-Sw)"),    QStringLiteral("phi-h-(1-Sw)"),
                           QStringLiteral("kh"),            QStringLiteral("Gas Indicator"),
                           QStringLiteral("OOIP"),          QStringLiteral("GIIP")};
    // Row count must match the fourteen names exactly before cells are read, so a missing row
    // fails here.
    ASSERT_EQ(t->rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t->cell(r, 0), rows[r]);
        for (int c = 1; c < 7; ++c)
            EXPECT_EQ(t->cell(r, c), QString());
        EXPECT_FALSE(t->rowTag(r).isValid()); // no row kind until a run rebuilds the rows
        EXPECT_EQ(t->rowHeight(r), 20);
    }
    EXPECT_FALSE(t->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Column widths follow 22 % and 13 % of the table.
    w->show();
    // Widths are read after show, when the viewport has its real width; the 2-pixel tolerance
    // absorbs rounding.
    const double total = t->viewport()->width();
    EXPECT_NEAR(t->columnWidth(0), total * 0.22, 2.0);
    EXPECT_NEAR(t->columnWidth(3), total * 0.13, 2.0);
}

TEST_F(MainFormTest, BuildingAndOpeningLeaveTheDataModelAlone)
{
    // Taken before any form exists, from the globals as resetAll leaves them.
    const QStringList before = modelSnapshot();
    {
        // Built and destroyed inside the block, so both construction and destruction must leave
        // the model unchanged.
        auto w = build();
        EXPECT_EQ(modelSnapshot(), before);
    }
    // Opening adds only the whole zone's Rw, which TextRW1 shows.
    VXLogAnalysis *w = Windows::ref<VXLogAnalysis>();
    // Windows::ref opens and registers the form.
    ASSERT_FALSE(w->isClosed());
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_RW(1), 0.2);
    // Putting back 0, the value the reset left, must restore the snapshot exactly, so LA_RW(1) is
    // the only value opening writes.
    GlobalData_VX_LogAnalysis.LA_RW(1) = 0;
    EXPECT_EQ(modelSnapshot(), before);
}

TEST_F(MainFormTest, HandlersAreConnectedToTheControlsThatHaveThem)
{
    auto w = build();
    // disconnect() answers whether a connection to the window existed.
    auto textConnected = [&](VTextField *f) { return QObject::disconnect(f, &VTextField::TextChange, w.get(), nullptr); };
    // disconnect with a null method removes every connection from that signal to the window and
    // answers whether any existed. Each check therefore also breaks the connection; the window is
    // not used afterwards.
    auto pressConnected = [&](VPushButton *b) { return QObject::disconnect(b, &VPushButton::Action, w.get(), nullptr); };

    for (const FieldCase &c : kFields) {
        SCOPED_TRACE(c.name);
        VTextField *f = (*w).*(c.member);
        // Result fields and log assignments are a display without a handler.
        const bool display = f == w->TextRwLog || f == w->TextRwSalinity
                             || (f->parentWidget() == w->LogAssignments);
        // Only the two Rw result fields and the fields inside LogAssignments lack a TextChange
        // handler. Every other field must be connected, including read-only TextTop1 and TextBot1,
        // which lie above that group.
        EXPECT_EQ(textConnected(f), !display);
    }
    EXPECT_TRUE(QObject::disconnect(w->TextComments, &VTextArea::TextChange, w.get(), nullptr));
    // Every one of these buttons must have a press handler, hidden ones included.
    for (VPushButton *b : {w->ClearButton1, w->ClearButton2, w->ClearButton3, w->ClearButton4, w->ClearButton5,
                           w->ShaleInfo, w->SWInfo, w->PermInfo, w->ChangedbButton, w->RunPreJRWButton,
                           w->RunJRWButton, w->PlotLogButton, w->PlotPreJRWButton, w->PlotJRWButton,
                           w->ButtonSaveImage}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(pressConnected(b));
    }
    // The radio set, the units popup and the toolbar each report to the window as well.
    EXPECT_TRUE(QObject::disconnect(w->HMParaButton, &VRadioSet::Action, w.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(w->Popup_Units, &VPopupMenu::Change, w.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(w->MainToolbar, &MainWindowToolbar::Action, w.get(), nullptr));
}

TEST_F(MainFormTest, OpeningTitlesPlacesCentresAndFocuses)
{
    VXLogAnalysis *w = Windows::ref<VXLogAnalysis>();
    // The two leading spaces are part of the title.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  Jorwick - Version: 2025.0"));
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(w->contentArea()->size(), QSize(1165, 780));
    // The form opens at y = 100 and is centred across the screen by integer division. For a
    // 1920-wide screen and a 1165-wide window, x is (1920 - 1165) / 2 = 377.
    EXPECT_EQ(w->y(), 100);
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(w->x(), (screenWidth - w->width()) / 2);
    // Focus starts in the first field of the tab order.
    EXPECT_EQ(w->focusWidget(), w->TextWellName);
    // Every column is centred, and so is the first item of the name column.
    for (int c = 0; c <= 6; ++c)
        EXPECT_EQ(w->RunLogResultsListbox->columnAlignment(c) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(w->RunLogResultsListbox->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The toolbar runs along the top, above the designed area.
    ASSERT_NE(w->MainToolbar, nullptr);
    // The toolbar sits at the very top, and the design area starts at the toolbar's height, which
    // is why designRect maps into contentArea.
    EXPECT_FALSE(w->MainToolbar->isHidden());
    EXPECT_EQ(w->MainToolbar->y(), 0);
    EXPECT_EQ(w->contentArea()->y(), w->MainToolbar->height());
    EXPECT_EQ(w->MainToolbar->itemNames().size(), 16);
}

TEST_F(MainFormTest, ResizingScalesInProportionAndKeepsTheTableRows)
{
    VXLogAnalysis *w = Windows::ref<VXLogAnalysis>();
    // resize sets the whole window, so the toolbar height is added to get a design area of exactly
    // twice 1165 x 780.
    const int toolbar = w->MainToolbar->height();
    w->resize(2 * 1165, 2 * 780 + toolbar);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->contentArea()->size(), QSize(2 * 1165, 2 * 780));
    // At scale 2, places and sizes double to within 2 pixels of rounding.
    EXPECT_NEAR(designRect(*w, w->TextWellName).x(), 2 * 99, 2);
    EXPECT_NEAR(designRect(*w, w->TextWellName).y(), 2 * 81, 2);
    EXPECT_NEAR(w->TextWellName->width(), 2 * 150, 2);
    EXPECT_NEAR(designRect(*w, w->TextRW6).x(), 2 * 1046, 2);
    // QRect::bottom is top + height - 1, so the results table's design bottom 462 + 302 = 764
    // gives 2 * 764 - 1 = 1527 at scale 2.
    EXPECT_NEAR(designRect(*w, w->RunLogResultsListbox).bottom(), 2 * (462 + 302) - 1, 3);
    EXPECT_NEAR(designRect(*w, w->ButtonSaveImage).y(), 2 * 743, 2);
    // Row height and table font size stay fixed at 20 and 12 pixels instead of scaling.
    EXPECT_EQ(w->RunLogResultsListbox->verticalHeader()->defaultSectionSize(), 20);
    EXPECT_EQ(w->RunLogResultsListbox->rowHeight(0), 20);
    EXPECT_EQ(w->RunLogResultsListbox->font().pixelSize(), 12);

    // Many resizes later, the design size gives the design back.
    for (int i = 0; i < 5; ++i) {
        // The sizes run 700x500, 797x561, 894x622, 991x683 and 1088x744, none of them a whole
        // multiple of the design.
        w->resize(700 + 97 * i, 500 + 61 * i);
        QCoreApplication::processEvents();
    }
    w->resize(1165, 780 + toolbar);
    QCoreApplication::processEvents();
    // Exact equality after those resizes shows that rounding does not build up from one resize to
    // the next.
    EXPECT_EQ(designRect(*w, w->TextWellName), QRect(99, 81, 150, 22));
    EXPECT_EQ(designRect(*w, w->TextCValue), QRect(1088, 362, 38, 20));
    EXPECT_EQ(designRect(*w, w->RunLogResultsListbox), QRect(538, 462, 607, 302));
}

TEST_F(MainFormTest, TabVisitsTheFieldsInReadingOrder)
{
    // The window must be active before key clicks reach the focused widget.
    VXLogAnalysis *w = Windows::ref<VXLogAnalysis>();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->TextWellName->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w->TextWellName);

    // The 49 tab stops in reading order, ending back at TextWellName. Read-only and disabled
    // fields are left out: TextTop1, TextBot1, the two Rw results, the log assignments and
    // TextCValue.
    const QStringList expected{
        "TextWellName", "TextLocation",  "TextFieldName", "TextZone",       "TextKBElev",    "TextDate",
        "TextComments", "TextGRClean",   "TextGRShale",   "TextSPClean",    "TextSPShale",   "TextNeuShale",
        "TextDenShale", "TextSonShale",  "TextWaterA",    "TextWaterM",     "TextWaterN",    "TextSonWater",
        "TextSonMatrix", "TextrhoWater", "TextrhoMatrix", "TextResShale",   "TextVshCutoff", "TextSWCutoff",
        "TextPoroCutoff", "TextResArea", "TextOilBo",     "TextGasBg",      "TextRo",        "TextNeutronW",
        "TextDensityW", "TextNACL",      "TextTemp",      "TextRW1",        "TextTop2",      "TextBot2",
        "TextRW2",      "TextTop3",      "TextBot3",      "TextRW3",        "TextTop4",      "TextBot4",
        "TextRW4",      "TextTop5",      "TextBot5",      "TextRW5",        "TextTop6",      "TextBot6",
        "TextRW6",      "TextWellName"};
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A question mark records a moment when no widget has focus, so a lost focus shows as a
        // mismatch instead of a crash.
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("?"));
    }
    EXPECT_EQ(visited, expected);
    // Tab was never typed into a field.
    EXPECT_EQ(w->TextComments->text(), QString());
    // TextRW1 still shows the 0.2 that opening wrote, so passing through it typed nothing.
    EXPECT_EQ(w->TextRW1->text(), QStringLiteral("0.2"));
}

} // namespace
