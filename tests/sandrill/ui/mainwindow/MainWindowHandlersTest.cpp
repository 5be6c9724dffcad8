/*
 * Drives the main log-analysis window's handlers through its fields, buttons and toolbar, and
 * checks what they leave in the global log and analysis data, in the results table and in the
 * calls made to the plot windows. The fixture closes every window and resets the globals around
 * each test. It installs a scripted interaction that records messages and answers dialogs, and it
 * records each plot-window call together with the ReturnMod code in force at that moment. Many
 * tests first load a five-row log, and some also open the three plot windows after one run, so an
 * edit has data to run on and windows to refresh. ToolbarTest adds a temporary working folder, and
 * its default tools database file exists only in tests that create it.
 */
#include "platform/core/FailureGuard.h"
#include "platform/ui/Interaction.h"
#include "platform/core/NumberText.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/VFailure.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/parameters/ParameterFields.h"
#include "sandrill/ui/app/HelpWindow.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/mainwindow/PlotWindowLinks.h"
#include "sandrill/ui/mainwindow/ProgramEnd.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"
#include "tests/sandrill/support/TestLog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace sandrill;

namespace {

// Shorthands for the two global data objects the handlers write: the log with its settings vector,
// and the analysis model.
auto &las() { return GlobalData_LAS; }
auto &va() { return GlobalData_VX_LogAnalysis; }

// The message an analysis run shows when the whole zone has no Rw to run with.
const QString NeedsRw = QStringLiteral("Enter Interval Rw data before Continuing");

class MainWindowHandlersTest : public ::testing::Test
{
protected:
    // Windows and globals are reset before anything is installed, so no window left from an
    // earlier test keeps old data. The main window is fetched last, once the scripted interaction,
    // the call observer and the program-end action are in place.
    void SetUp() override
    {
        Windows::closeAll();
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
        // Each call is kept with the code as it stands during the call, for example
        // "PreAnalysis.draw 2-4 rm=12", so a test can see which code a handler set while it called
        // the window.
        PlotWindowLinks::setObserver([this](const QString &call) {
            calls << call + QStringLiteral(" rm=") + QString::number(las().ReturnMod);
        });
        // Ending the program only bumps a counter here, so the process outlives an exit or a close
        // of the main window.
        ProgramEnd::setAction([this] { ++programEnds; });
        main = Windows::ref<VXLogAnalysis>();
    }

    // The observer and the program-end action capture this fixture, which is gone after the test,
    // so both are cleared along with the windows and globals.
    void TearDown() override
    {
        Windows::closeAll();
        GlobalData::resetAll();
        PlotWindowLinks::setObserver(nullptr);
        ProgramEnd::setAction(nullptr);
        // Takes the scripted interaction out again.
        Interaction::install(nullptr);
    }

    // Five rows at 100..104 with gamma ray, density, neutron, sonic and Rt, as
    // the import leaves them; the well column's depths set as its Continue does.
    void loadLog()
    {
        TestLog log;
        // Five depths, 100 to 104, so row k of the log lies at depth 99 + k (row 1 at 100, row 5
        // at 104).
        log.depths = {100, 101, 102, 103, 104};
        log.curves = {{LASSlot::GRColumn, {30, 45, 80, 35, 60}},
                      {LASSlot::DensityColumn, {2.30, 2.35, 2.55, 2.28, 2.40}},
                      {LASSlot::NeutronColumn, {0.18, 0.20, 0.35, 0.12, 0.25}},
                      {LASSlot::SonicColumn, {90, 88, 95, 92, 85}},
                      {LASSlot::RtColumn, {20, 15, 3, 40, 8}}};
        log.wholeZoneRw.reset();
        log.install();
        // The well column spans the whole log: rows 1 to 5.
        main->TextTop1->setText(QStringLiteral("100"));
        main->TextBot1->setText(QStringLiteral("104"));
        // The plot windows close themselves while the import shows no depth column.
        Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
        Windows::ref<LASImportWindow>()->hide();
    }

    // The three plot windows on screen.
    void openPlotWindows()
    {
        // One run first: the results window draws the per-row results.
        va().MainRun = -1;
        // MainRun is -1 only for this run and goes back to 0 afterwards. An edit that refreshes
        // the open results window sets it to 1, which later checks look for.
        main->run_LogAnalysis();
        va().MainRun = 0;
        Windows::ref<PreJRWPlotWindow>()->show();
        Windows::ref<LogPlotWindow>()->show();
        Windows::ref<JRWPlotWindow>()->show();
        // The plot-window links must see all three windows, or no edit would call them.
        ASSERT_TRUE(PlotWindowLinks::isVisible(PlotWindowLinks::Window::PreAnalysis));
        ASSERT_TRUE(PlotWindowLinks::isVisible(PlotWindowLinks::Window::LogPlot));
        ASSERT_TRUE(PlotWindowLinks::isVisible(PlotWindowLinks::Window::Results));
        // Only the calls made by the test's own edits are to count.
        calls.clear();
    }

    // Types the text key by key into an emptied field; returns the value read
    // after each key.
    template <class F>
    static QList<double> typeInto(VTextField *field, const QString &text, F read)
    {
        // Emptied first, so the keys build the whole text from nothing.
        field->setText(QString());
        QList<double> seen;
        for (QChar ch : text) {
            // Sends the key as a Latin-1 character, so the text should hold only such characters.
            QTest::keyClick(field, ch.toLatin1());
            // For example, typing "0.5" into TextWaterA reads 0.62, 0.62 and 0.5, one value after
            // each of the three keys.
            seen << read();
        }
        return seen;
    }

    // Keeps every recorded call that holds the part as a substring, in the order the calls were
    // made.
    QStringList callsMatching(const QString &part) const { return calls.filter(part); }

    // Column 0 of the results table holds the row labels, column 1 the whole zone, and columns 2
    // to 6 the intervals.
    QString resultCell(int row, int col) const { return main->RunLogResultsListbox->cell(row, col); }

    // Filled in SetUp; the main window is made again by Windows::ref after it has been closed.
    VXLogAnalysis *main = nullptr;
    ScriptedInteraction *ui = nullptr;
    // The plot-window calls, each with its "rm=" code, and in one test also the field paints.
    QStringList calls;
    // How many times the program-end action ran.
    int programEnds = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// Well information
// ---------------------------------------------------------------------------

TEST_F(MainWindowHandlersTest, WellTextsAreStoredEscapedAndNeverRun)
{
    loadLog();
    openPlotWindows();
    main->RunLogResultsListbox->setCell(0, 1, QStringLiteral("untouched")); // a run rebuilds the rows
    // Each key is an edit of its own. The commas are stored as "_#x_", while the field goes on
    // showing them.
    QTest::keyClicks(main->TextWellName, QStringLiteral("Ash,North,7"));
    EXPECT_EQ(va().LA_WellName, QStringLiteral("Ash_#x_North_#x_7"));
    EXPECT_EQ(main->TextWellName->text(), QStringLiteral("Ash,North,7"));

    // More than ten commas: every one escaped, so the model record keeps its fields.
    main->TextComments->setText(QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l"));
    // Twelve letters have eleven commas between them, and each one is escaped.
    EXPECT_EQ(va().LA_Comments.count(QStringLiteral("_#x_")), 11);
    EXPECT_FALSE(va().LA_Comments.contains(QLatin1Char(',')));

    const struct
    {
        VTextField *field;
        QString *stored;
    } texts[] = {{main->TextLocation, &va().LA_Location},
                 {main->TextFieldName, &va().LA_FieldName},
                 {main->TextZone, &va().LA_Zone},
                 {main->TextDate, &va().LA_Date}};
    for (const auto &t : texts) {
        // The same escaping holds for each of these four text fields, and an emptied field stores
        // an empty text.
        t.field->setText(QStringLiteral("1,2"));
        EXPECT_EQ(*t.stored, QStringLiteral("1_#x_2")) << t.field->objectName().toStdString();
        t.field->setText(QString());
        EXPECT_EQ(*t.stored, QString());
    }

    // The elevation is read leniently: "12 ft" gives its leading 12, while "abc" and an empty text
    // give 0.
    for (auto [typed, stored] : {std::pair{"12 ft", 12.0}, {"1500.5", 1500.5}, {"abc", 0.0}, {"", 0.0}}) {
        main->TextKBElev->setText(QString::fromLatin1(typed));
        EXPECT_EQ(va().LA_KBElev, stored) << typed;
    }
    // Well texts never reach the plot windows or the run: there are no calls, the code stays 0,
    // and the table keeps its placeholder.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(las().ReturnMod, 0);
    EXPECT_EQ(resultCell(0, 1), QStringLiteral("untouched"));
}

// ---------------------------------------------------------------------------
// Analysis parameters
// ---------------------------------------------------------------------------

TEST_F(MainWindowHandlersTest, FloorsIgnoreTypedValuesBelowThem)
{
    struct Case
    {
        VTextField *field;
        QString keys;
        // Read after each key. A value below the field's floor leaves the one before it: for
        // TextSonMatrix, "4" keeps 55.5 and "40" is stored.
        QList<double> stored; // after each key
        double *target;
    } cases[] = {
        {main->TextWaterA, QStringLiteral("0.5"), {0.62, 0.62, 0.5}, &va().LA_WaterA},
        {main->TextSonWater, QStringLiteral("180"), {189, 189, 180}, &va().LA_DTWater},
        {main->TextSonMatrix, QStringLiteral("40"), {55.5, 40}, &va().LA_DTMatrix},
        {main->TextrhoWater, QStringLiteral("0.3"), {0, 0, 0.3}, &las().LASData(LASSlot::DensityFluid)},
        {main->TextrhoMatrix, QStringLiteral("2.3"), {0, 0, 2.3}, &las().LASData(LASSlot::DensityMatrix)},
        {main->TextWaterM, QStringLiteral("1"), {1}, &va().LA_WaterM},
        {main->TextWaterN, QStringLiteral("0.9"), {2, 2, 2}, &va().LA_WaterN},
        {main->TextResShale, QStringLiteral("0.5"), {5, 5, 5}, &va().LA_ResShale},
        // No floor: every keystroke stores, an emptied field stores 0.
        {main->TextGRClean, QStringLiteral("-5"), {0, -5}, &va().LA_GR0},
        {main->TextVshCutoff, QStringLiteral("0.4"), {0, 0, 0.4}, &va().LA_VshCutoff},
        {main->TextOilBo, QStringLiteral("1.2"), {1, 1, 1.2}, &va().LA_OilBo},
    };
    // Each field is emptied, typed into key by key, and its model value read after every key.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        // A copy of the pointer, for the lambda to capture by value.
        double *target = c.target;
        EXPECT_EQ(typeInto(c.field, c.keys, [target] { return *target; }), c.stored);
    }
    // The sonic water and matrix values are also written into the settings vector's SonicFluid and
    // SonicMatrix slots.
    EXPECT_EQ(las().LASData(LASSlot::SonicFluid), 180);
    EXPECT_EQ(las().LASData(LASSlot::SonicMatrix), 40);
}

// Every value a main-window number field writes, with the settings vector.
std::vector<double> typedModel()
{
    // Gathers every number a main-window field can write into one vector, so a single comparison
    // shows whether any of them moved.
    const auto &v = va();
    std::vector<double> all = {
        v.LA_GR0,     v.LA_GR100,     v.LA_SP0,      v.LA_SP100,    v.LA_NPShale,  v.LA_DPShale, v.LA_DTShale,
        v.LA_WaterA,  v.LA_WaterM,    v.LA_WaterN,   v.LA_DTWater,  v.LA_DTMatrix, v.LA_ResShale,
        v.LA_VshCutoff, v.LA_SwCutoff, v.LA_PoroCutoff, v.LA_ResArea, v.LA_OilBo,  v.LA_GasBg,
        v.LA_KBElev,  v.LA_Ro,        v.LA_NeutronW, v.LA_DensityW, v.LA_RWLog,    v.LA_Temp,    v.LATempF,
        v.LA_NACL,    v.LA_RWSal,     v.LA_PermC,
    };
    const auto &settings = las().LASData;
    // Appends the interval tops, bottoms and Rw arrays and then the whole settings vector, element
    // by element.
    for (const VArray<double> *a : {&v.LA_Top, &v.LA_Bot, &v.LA_RW, &settings})
        all.insert(all.end(), a->vec().begin(), a->vec().end());
    return all;
}

TEST_F(MainWindowHandlersTest, ANumberBeyondRangeIsNoNumberInAnyField)
{
    loadLog();
    // Interval 2, the Rw estimates' inputs and the salinity inputs get values first, so each of
    // their fields holds a number that the texts below try to replace.
    main->TextTop2->setText(QStringLiteral("101"));
    main->TextBot2->setText(QStringLiteral("103"));
    main->TextRW2->setText(QStringLiteral("0.1"));
    main->TextRo->setText(QStringLiteral("1"));
    main->TextNeutronW->setText(QStringLiteral("20"));
    main->TextDensityW->setText(QStringLiteral("20"));
    main->TextTemp->setText(QStringLiteral("150"));
    main->TextNACL->setText(QStringLiteral("50000"));
    openPlotWindows();

    QStringList fields;
    // Every parameter field, the well and estimate inputs, the calibration field, and the three
    // fields of each of the six columns.
    for (const ParameterFields::Field &f : ParameterFields::all())
        fields << QLatin1String(f.name);
    fields << QStringLiteral("TextKBElev") << QStringLiteral("TextRo") << QStringLiteral("TextNeutronW")
           << QStringLiteral("TextDensityW") << QStringLiteral("TextTemp") << QStringLiteral("TextNACL")
           << QStringLiteral("TextCValue");
    for (int k = 1; k <= 6; ++k)
        fields << QStringLiteral("TextTop%1").arg(k) << QStringLiteral("TextBot%1").arg(k)
               << QStringLiteral("TextRW%1").arg(k);
    // The model holds what every field shows (a designed text is stored only
    // by its handler).
    las().NoSIM = -11;
    for (const QString &name : fields)
        if (auto *field = main->findChild<VTextField *>(name))
            field->setText(field->text());
    las().NoSIM = 0;
    va().MainRun = 1; // the calibration field runs only while results are shown
    calls.clear();
    main->RunLogResultsListbox->setCell(0, 1, QStringLiteral("untouched"));
    // The values every out-of-range text is checked against.
    const std::vector<double> before = typedModel();
    // The whole zone's Rw as it stands, used again after the loop.
    const double rw1 = va().LA_RW(1);
    // Too large either way, or too small even for a subnormal: the field keeps
    // the text, the model its value, and nothing runs or refreshes.
    const QString texts[] = {QStringLiteral("1e400"), QStringLiteral("-1e400"), QStringLiteral("1e-400"),
                             QStringLiteral("2e400 ft")};
    for (const QString &name : fields) {
        auto *field = main->findChild<VTextField *>(name);
        // Each name must match a field here, unlike the fill above, which passes over a missing
        // one.
        ASSERT_NE(field, nullptr) << name.toStdString();
        const QString shown = field->text();
        for (const QString &text : texts) {
            SCOPED_TRACE((name + QStringLiteral(" <- ") + text).toStdString());
            field->setText(text);
            EXPECT_EQ(field->text(), text);
            EXPECT_EQ(typedModel(), before);
            EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(ui->messages().isEmpty());
            EXPECT_EQ(resultCell(0, 1), QStringLiteral("untouched"));
        }
        // Put back without a run: the next field starts from the same screen.
        las().NoSIM = -11;
        field->setText(shown);
        las().NoSIM = 0;
        ASSERT_EQ(typedModel(), before) << name.toStdString();
        calls.clear();
        main->RunLogResultsListbox->setCell(0, 1, QStringLiteral("untouched"));
    }

    // A subnormal is a number; the lenient reading stays for every other text.
    main->TextGRClean->setText(QStringLiteral("1e-320"));
    // 1e-320 lies below the smallest normal double but is still a number, and is stored as it is.
    EXPECT_EQ(va().LA_GR0, 1e-320);
    main->TextGRClean->setText(QStringLiteral("12 API"));
    // "12 API" is stored as its leading 12.
    EXPECT_EQ(va().LA_GR0, 12);

    // Typed key by key, every keystroke is an edit: the last one that reads
    // as a number is what the model keeps; the one past the range changes
    // nothing.
    main->TextWaterA->setFocus();
    main->TextWaterA->selectAll();
    // The keys give "1", "1e", "1e4", "1e40" and "1e400"; the last text that reads in range is
    // "1e40", so 1e40 stays in the model.
    QTest::keyClicks(main->TextWaterA, QStringLiteral("1e400"));
    EXPECT_EQ(main->TextWaterA->text(), QStringLiteral("1e400"));
    EXPECT_EQ(va().LA_WaterA, 1e40);

    // A whole-zone Rw field that holds no number leaves the model its last
    // Rw, with which the next run goes on, as with every other field; an
    // empty one gives the run no Rw.
    main->TextRW1->setText(QStringLiteral("1e400"));
    // The text 1e400 leaves LA_RW(1) at rw1.
    EXPECT_EQ(va().LA_RW(1), rw1);
    main->TextWaterA->setText(QStringLiteral("0.7"));
    EXPECT_EQ(va().LA_WaterA, 0.7);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    // The engine is run directly with rw1 as the Rw, to get the cell the edit's run should have
    // shown.
    const auto expected = LogAnalysisEngine::shared().run(rw1);
    ASSERT_EQ(expected.status, LogAnalysisEngine::Status::Ran);
    EXPECT_EQ(resultCell(0, 1), expected.columns[0].texts[0]);
    // An emptied whole-zone field leaves the next run without an Rw, so the next edit shows the
    // message.
    main->TextRW1->setText(QString());
    main->TextWaterA->setText(QStringLiteral("0.71"));
    EXPECT_EQ(ui->messages(), QStringList{NeedsRw});
}

TEST_F(MainWindowHandlersTest, TypingAParameterRefreshesTheResultsAtOnce)
{
    loadLog();
    // No run has filled the table yet.
    EXPECT_TRUE(resultCell(0, 1).isEmpty());
    // A single key, so a single edit and a single run.
    QTest::keyClicks(main->TextVshCutoff, QStringLiteral("5"));

    // The table holds the fourteen rows, as the engine computes them now.
    const auto expected = LogAnalysisEngine::shared().run(main->TextRW1->text());
    ASSERT_EQ(expected.status, LogAnalysisEngine::Status::Ran);
    ASSERT_EQ(main->RunLogResultsListbox->rowCount(), LogAnalysisEngine::ResultRowCount);
    for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r) {
        EXPECT_EQ(resultCell(r, 0), LogAnalysisEngine::rowLabel(r));
        EXPECT_EQ(PropertyList2::rowKind(*main->RunLogResultsListbox, r), 1);
        EXPECT_EQ(resultCell(r, 1), expected.columns[0].texts[static_cast<std::size_t>(r)]) << r;
        // No interval has an Rw, so columns 2 to 6 stay empty.
        for (int c = 2; c <= 6; ++c)
            EXPECT_TRUE(resultCell(r, c).isEmpty());
    }
    // The gas indicator row shows a word rather than a number.
    EXPECT_TRUE(resultCell(LogAnalysisEngine::GasIndicator, 1) == QLatin1String("Yes")
                || resultCell(LogAnalysisEngine::GasIndicator, 1) == QLatin1String("No"));
    // A run that has results shows the button that plots them.
    EXPECT_TRUE(main->PlotJRWButton->isVisibleTo(main));
    EXPECT_EQ(va().MainRun, -2); // results window closed: left alone

    // A different cut-off gives different net pay.
    const QString payBefore = resultCell(LogAnalysisEngine::NetPay, 1);
    // A far lower cut-off than "5", so fewer rows count toward pay.
    main->TextVshCutoff->setText(QStringLiteral("0.01"));
    EXPECT_NE(resultCell(LogAnalysisEngine::NetPay, 1), payBefore);
}

TEST_F(MainWindowHandlersTest, FillingFromCodeStoresWithoutRunning)
{
    loadLog();
    openPlotWindows();
    main->RunLogResultsListbox->setCell(0, 1, QStringLiteral("untouched"));
    // NoSIM at -11 marks a fill from code. MainRun gets a value that no handler sets, so any
    // change to it shows.
    las().NoSIM = -11;
    va().MainRun = 7;
    main->TextWaterA->setText(QStringLiteral("0.4"));
    main->TextSonWater->setText(QStringLiteral("200"));
    main->TextResShale->setText(QStringLiteral("3"));
    main->TextGasBg->setText(QStringLiteral("0.005"));
    main->TextRW2->setText(QStringLiteral("0.3"));
    EXPECT_EQ(va().LA_WaterA, 0.4);
    EXPECT_EQ(va().LA_DTWater, 200);
    EXPECT_EQ(las().LASData(LASSlot::SonicFluid), 200);
    EXPECT_EQ(va().LA_ResShale, 3);
    EXPECT_EQ(va().LA_GasBg, 0.005);
    EXPECT_EQ(va().LA_RW(2), 0.3);
    // The values are stored, but nothing is called, no code is set, MainRun is left as it was, and
    // the table is not rebuilt.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(las().ReturnMod, 0);
    EXPECT_EQ(va().MainRun, 7);
    EXPECT_EQ(resultCell(0, 1), QStringLiteral("untouched"));
}

TEST_F(MainWindowHandlersTest, TheFourRefreshSequencesWithEveryPlotWindowOpen)
{
    loadLog();
    openPlotWindows();
    // The pre-analysis draws whole rows: 2.9 and 4.7 show in its calls as "draw 2-4".
    las().PlotTopPre = 2.9;
    las().PlotBottomPre = 4.7;
    // Each field calls the open windows under its own code, for example TextGRClean draws the
    // pre-analysis under 12. Of these fields, only the sonic and density ones also redraw the log
    // plot, and TextResArea refreshes the results under code 0.
    const struct
    {
        VTextField *field;
        QString text;
        QStringList expected;
    } cases[] = {
        {main->TextGRClean, QStringLiteral("10"),
         {QStringLiteral("PreAnalysis.draw 2-4 rm=12"), QStringLiteral("Results.LogPlots rm=0")}},
        {main->TextWaterN, QStringLiteral("2.2"),
         {QStringLiteral("PreAnalysis.draw 2-4 rm=3"), QStringLiteral("Results.LogPlots rm=0")}},
        {main->TextSonWater, QStringLiteral("190"),
         {QStringLiteral("PreAnalysis.draw 2-4 rm=4"), QStringLiteral("LogPlot.LogPlots rm=4"),
          QStringLiteral("Results.LogPlots rm=0")}},
        {main->TextrhoMatrix, QStringLiteral("2.7"),
         {QStringLiteral("PreAnalysis.draw 2-4 rm=7"), QStringLiteral("LogPlot.LogPlots rm=7"),
          QStringLiteral("Results.LogPlots rm=0")}},
        {main->TextSonShale, QStringLiteral("120"), {QStringLiteral("Results.LogPlots rm=18")}},
        {main->TextResShale, QStringLiteral("4"), {QStringLiteral("Results.LogPlots rm=8")}},
        {main->TextPoroCutoff, QStringLiteral("0.05"), {QStringLiteral("Results.LogPlots rm=11")}},
        {main->TextResArea, QStringLiteral("640"), {QStringLiteral("Results.LogPlots rm=0")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        // MainRun goes back to 0 each time, because a refresh of the open results window sets it
        // to 1.
        calls.clear();
        va().MainRun = 0;
        c.field->setText(c.text);
        EXPECT_EQ(calls, c.expected);
        // Whatever code the handler sets is back to 0 once it returns.
        EXPECT_EQ(las().ReturnMod, 0);
        EXPECT_EQ(va().MainRun, 1); // the open results window was refreshed
        EXPECT_FALSE(resultCell(0, 1).isEmpty());
    }
    // The pre-analysis window's activation gave the focus back to the field.
    main->TextWaterA->setText(QStringLiteral("0.7"));
    // Delivers the pending activation and focus events before the focus is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), main->TextWaterA);
}

namespace {
// Records the paints of a control next to the plot-window calls.
class PaintLog : public QObject
{
public:
    // Holds the list by reference, so the list must outlive the filter. Qt takes the filter off
    // the control when the filter object is destroyed.
    PaintLog(QWidget *control, QStringList &log) : m_log(log) { control->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            m_log << QStringLiteral("paint ") + o->objectName();
        // Never consumes the event, so the control still paints.
        return false;
    }

private:
    QStringList &m_log;
};
} // namespace

TEST_F(MainWindowHandlersTest, ATypedCharacterIsPaintedInItsFieldBeforeTheRunItStarts)
{
    loadLog();
    openPlotWindows();
    // The main window is made active, so the fields can take the keyboard focus.
    main->activateWindow();
    QApplication::processEvents();
    const struct
    {
        VTextField *field;
        char key;
        QString firstCall;
    } cases[] = {
        {main->TextWaterA, '5', QStringLiteral("PreAnalysis.draw")},
        {main->TextSonWater, '0', QStringLiteral("PreAnalysis.draw")},
        {main->TextVshCutoff, '1', QStringLiteral("Results.LogPlots")},
        {main->TextResArea, '7', QStringLiteral("Results.LogPlots")},
        {main->TextRW1, '1', QStringLiteral("Results.LogPlots")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        c.field->setFocus(Qt::OtherFocusReason);
        // The focus change repaints the field before the log is attached, so that paint is not
        // recorded.
        QApplication::processEvents();
        const PaintLog paints(c.field, calls);
        // Drops anything recorded before the key, leaving only what the key causes.
        calls.clear();
        QTest::keyClick(c.field, c.key);
        ASSERT_GE(calls.size(), 2);
        // The first thing the key causes is the field's own paint, before any plot window is
        // called.
        EXPECT_EQ(calls.at(0), QStringLiteral("paint ") + c.field->objectName());
        EXPECT_TRUE(calls.at(1).startsWith(c.firstCall)) << calls.at(1).toStdString();
    }
}

TEST_F(MainWindowHandlersTest, WithThePlotWindowsClosedOnlyTheRunHappens)
{
    loadLog();
    // With no plot window open these fields make no calls at all, whichever windows they would
    // refresh otherwise.
    for (VTextField *f : {main->TextGRClean, main->TextSonWater, main->TextResShale, main->TextOilBo}) {
        SCOPED_TRACE(f->objectName().toStdString());
        calls.clear();
        f->setText(QStringLiteral("250"));
        EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(las().ReturnMod, 0);
        // -2 is what loadLog leaves, and with the results window closed nothing changes it.
        EXPECT_EQ(va().MainRun, -2);
        // The run still fills the table.
        EXPECT_FALSE(resultCell(0, 1).isEmpty());
    }
    // A run-only field leaves a code it did not set alone.
    las().ReturnMod = 5;
    main->TextOilBo->setText(QStringLiteral("1.1"));
    EXPECT_EQ(las().ReturnMod, 5);
}

TEST_F(MainWindowHandlersTest, EveryEditRepeatsTheRwMessageWhileTheWholeZoneHasNone)
{
    loadLog();
    // The whole zone's stored Rw stays at 0.2 after this.
    main->TextRW1->setText(QString()); // ignored: LA_RW(1) keeps 0.2
    EXPECT_EQ(va().LA_RW(1), 0.2);
    // Each of the two keys starts a run that finds no whole-zone Rw, so the message comes once for
    // each key and the table stays empty.
    QTest::keyClicks(main->TextGRClean, QStringLiteral("12"));
    EXPECT_EQ(ui->messages(), (QStringList{NeedsRw, NeedsRw}));
    EXPECT_TRUE(resultCell(0, 1).isEmpty());
}

TEST_F(MainWindowHandlersTest, WithNoLogLoadedTheRunDoesNothing)
{
    // Without a log the value is still stored, but there is no message and no results to plot.
    main->TextWaterA->setText(QStringLiteral("0.8"));
    EXPECT_EQ(va().LA_WaterA, 0.8);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_FALSE(main->PlotJRWButton->isVisibleTo(main));
}

// ---------------------------------------------------------------------------
// Water-resistivity estimates
// ---------------------------------------------------------------------------

TEST_F(MainWindowHandlersTest, RwEstimatesFollowTheirInputs)
{
    QTest::keyClicks(main->TextNeutronW, QStringLiteral("20"));
    QTest::keyClicks(main->TextDensityW, QStringLiteral("20"));
    EXPECT_TRUE(main->TextRwLog->text().isEmpty()); // Ro still 0
    QTest::keyClicks(main->TextRo, QStringLiteral("1"));
    // The water-zone neutron is typed in percent and stored as a fraction: "20" gives 0.2.
    EXPECT_EQ(va().LA_NeutronW, 0.2);
    // Shown to three decimals, while the model keeps the full value, about 0.0507.
    EXPECT_EQ(main->TextRwLog->text(), QStringLiteral("0.051"));
    EXPECT_NEAR(va().LA_RWLog, 0.0507, 1e-4);

    QTest::keyClicks(main->TextTemp, QStringLiteral("150"));
    QTest::keyClicks(main->TextNACL, QStringLiteral("50000"));
    // Temperature and salinity give their own estimate.
    EXPECT_EQ(main->TextRwSalinity->text(), QStringLiteral("0.076"));

    // Inputs that give no meaningful estimate leave the shown one: never inf or nan.
    main->TextNACL->setText(QStringLiteral("0"));
    EXPECT_EQ(main->TextRwSalinity->text(), QStringLiteral("0.076"));
    main->TextNeutronW->setText(QStringLiteral("-20"));
    // Negative porosities give no meaningful estimate, so the shown value stays.
    main->TextDensityW->setText(QStringLiteral("-20"));
    EXPECT_EQ(main->TextRwLog->text(), QStringLiteral("0.051"));
    EXPECT_TRUE(std::isfinite(va().LA_RWSal));
    EXPECT_TRUE(std::isfinite(va().LA_RWLog));

    // Metric units: the temperature is typed in Celsius and stored in Fahrenheit as well, 65.5 ×
    // 9/5 + 32 = 149.9.
    GlobalData_Conv.Oilfield_Metric_Flag = 1;
    main->TextTemp->setText(QStringLiteral("65.5"));
    EXPECT_NEAR(va().LATempF, 149.9, 1e-9);
    EXPECT_EQ(va().LA_RW(1), 0.2); // advice only
}

// ---------------------------------------------------------------------------
// Interval depths and Rw
// ---------------------------------------------------------------------------

TEST_F(MainWindowHandlersTest, IntervalDepthsStoreRowsAndSelectTheInterval)
{
    loadLog();
    // The well column's depths 100 and 104 become rows 1 and 5, and the plot ranges start from
    // them.
    EXPECT_EQ(las().LASData(LASSlot::topRow(1)), 1);
    EXPECT_EQ(las().LASData(LASSlot::bottomRow(1)), 5);
    EXPECT_EQ(las().PlotTopPre, 1);
    EXPECT_EQ(las().PlotBottomJRW, 5);

    const struct
    {
        QString typed;
        double row, depth;
    } tops[] = {{QStringLiteral("99"), 1, 99},      {QStringLiteral("100.5"), 1, 100},
                {QStringLiteral("101.5"), 2, 101},  {QStringLiteral("103"), 4, 103},
                {QStringLiteral("104.5"), 5, 104},  {QStringLiteral("12 ft"), 1, 12}};
    for (const auto &t : tops) {
        main->TextTop3->setText(t.typed);
        EXPECT_EQ(las().LASData(LASSlot::topRow(3)), t.row) << t.typed.toStdString();
        EXPECT_EQ(las().LASData(LASSlot::topDepth(3)), t.depth) << t.typed.toStdString();
        // LA_Top keeps the number as NumberText::val reads the typed text, not the row's depth.
        EXPECT_EQ(va().LA_Top(3), NumberText::val(t.typed));
    }
    // Top at row 2 for the bottoms below.
    main->TextTop3->setText(QStringLiteral("101"));
    const struct
    {
        QString typed;
        double row, depth;
    } bottoms[] = {{QStringLiteral("99"), 3, 102},    {QStringLiteral("101.5"), 4, 103},
                   {QStringLiteral("103.5"), 5, 104}, {QStringLiteral("104"), 5, 104},
                   {QStringLiteral("104.5"), 5, 104.5}};
    for (const auto &b : bottoms) {
        main->TextBot3->setText(b.typed);
        EXPECT_EQ(las().LASData(LASSlot::bottomRow(3)), b.row) << b.typed.toStdString();
        EXPECT_EQ(las().LASData(LASSlot::bottomDepth(3)), b.depth) << b.typed.toStdString();
    }

    // An emptied interval top shows 0 at once; an emptied bottom stays empty.
    main->TextTop4->setText(QString());
    EXPECT_EQ(main->TextTop4->text(), QStringLiteral("0"));
    main->TextBot4->setText(QString());
    // The emptied bottom stores 0.
    EXPECT_TRUE(main->TextBot4->text().isEmpty());
    EXPECT_EQ(va().LA_Bot(4), 0);
}

TEST_F(MainWindowHandlersTest, IntervalSelectionInTheOpenPlotWindows)
{
    loadLog();
    openPlotWindows();
    // Only the interval selections, which the plot windows get as "<window>.select <member>
    // rm=<code>".
    const auto selections = [this] { return callsMatching(QStringLiteral(".select")); };

    main->TextBot2->setText(QStringLiteral("103"));
    EXPECT_TRUE(selections().isEmpty()); // no Rw in the column yet
    calls.clear();
    main->TextTop2->setText(QStringLiteral("101"));
    // Interval 2 is member 1, selected in each open window under code 21.
    EXPECT_EQ(selections(), (QStringList{QStringLiteral("PreAnalysis.select 1 rm=21"),
                                         QStringLiteral("LogPlot.select 1 rm=21"),
                                         QStringLiteral("Results.select 1 rm=21")}));
    EXPECT_EQ(las().ReturnMod, 0);
    // The results window's range follows the interval's rows 2 to 4.
    EXPECT_EQ(las().PlotTopJRW, 2); // the results window took the interval's rows
    EXPECT_EQ(las().PlotBottomJRW, 4);

    // A bottom selects only with an Rw above 0 and the bottom below the top.
    main->TextRW2->setText(QStringLiteral("0.1"));
    calls.clear();
    // A bottom edit selects under code 22.
    main->TextBot2->setText(QStringLiteral("103.5"));
    EXPECT_EQ(selections().size(), 3);
    EXPECT_TRUE(selections().first().endsWith(QStringLiteral("rm=22")));
    calls.clear();
    // 100.5 is above the top at 101, so nothing is selected.
    main->TextBot2->setText(QStringLiteral("100.5"));
    EXPECT_TRUE(selections().isEmpty());
    main->TextBot2->setText(QStringLiteral("105")); // past the last depth
    EXPECT_TRUE(selections().isEmpty());
    // The row is stored even though nothing was selected.
    EXPECT_EQ(las().LASData(LASSlot::bottomRow(2)), 5);

    // A top not below the first depth, or a fill from code, selects nothing.
    main->TextBot2->setText(QStringLiteral("103"));
    calls.clear();
    main->TextTop2->setText(QStringLiteral("100"));
    // 100 is the log's first depth, which is not below it.
    EXPECT_TRUE(selections().isEmpty());
    las().NoSIM = -11;
    // A fill from code stores the row but selects nothing.
    main->TextTop2->setText(QStringLiteral("101.5"));
    EXPECT_TRUE(selections().isEmpty());
    EXPECT_EQ(las().LASData(LASSlot::topRow(2)), 2);
    las().NoSIM = 0;

    // Once the pre-analysis has started, the well column leaves the plot ranges alone.
    las().JRWFirstTime = -1;
    las().PlotTopPre = 3;
    main->TextTop1->setText(QStringLiteral("101"));
    // The row is stored, but the plot range keeps the 3 set above.
    EXPECT_EQ(las().LASData(LASSlot::topRow(1)), 2);
    EXPECT_EQ(las().PlotTopPre, 3);
}

TEST_F(MainWindowHandlersTest, RwFieldsStoreRunAndSelect)
{
    loadLog();
    openPlotWindows();
    // Interval 3 gets its depths first, so only its Rw is missing.
    main->TextTop3->setText(QStringLiteral("101"));
    main->TextBot3->setText(QStringLiteral("103"));
    calls.clear();

    const QList<double> seen = typeInto(main->TextRW3, QStringLiteral("0.05"), [] { return va().LA_RW(3); });
    // "0", "0." and "0.0" all read as 0, and only "0.05" stores a value above 0.
    EXPECT_EQ(seen, (QList<double>{0, 0, 0, 0.05}));
    // One run, then interval 2 selected in each open window under code 33.
    EXPECT_EQ(callsMatching(QStringLiteral("Results.LogPlots")).first(), QStringLiteral("Results.LogPlots rm=0"));
    // Column 3 is member 2: the whole zone is member 0 and interval k is member k.
    EXPECT_EQ(callsMatching(QStringLiteral(".select")),
              (QStringList{QStringLiteral("PreAnalysis.select 2 rm=33"), QStringLiteral("LogPlot.select 2 rm=33"),
                           QStringLiteral("Results.select 2 rm=33")}));
    EXPECT_EQ(las().ReturnMod, 0);
    // The Rw of column 3 puts three columns in use.
    EXPECT_EQ(las().LASData(LASSlot::ColumnsInUse), 3);
    // Column 3 of the table now holds interval 3's results.
    EXPECT_FALSE(resultCell(0, 3).isEmpty());

    // Emptying a field keeps the value; a column without depths only runs.
    main->TextRW3->setText(QString());
    EXPECT_EQ(va().LA_RW(3), 0.05);
    calls.clear();
    // Column 5 has no depths, so its Rw runs the analysis but selects nothing.
    main->TextRW5->setText(QStringLiteral("0.2"));
    EXPECT_EQ(va().LA_RW(5), 0.2);
    EXPECT_TRUE(callsMatching(QStringLiteral(".select")).isEmpty());
    EXPECT_FALSE(callsMatching(QStringLiteral("Results.LogPlots")).isEmpty());

    // The whole zone's Rw selects member 0.
    calls.clear();
    main->TextRW1->setText(QStringLiteral("0.3"));
    EXPECT_EQ(va().LA_RW(1), 0.3);
    // The whole zone selects under code 31.
    EXPECT_EQ(callsMatching(QStringLiteral(".select")).first(), QStringLiteral("PreAnalysis.select 0 rm=31"));
}

// ---------------------------------------------------------------------------
// Clear buttons
// ---------------------------------------------------------------------------

TEST_F(MainWindowHandlersTest, ClearButtonsEmptyTheIntervalsAndRunOnce)
{
    loadLog();
    // Intervals 2 to 6 get the same depths and Rw 0.12 to 0.16: "0.1%1" with k = 2 gives "0.12".
    for (int k = 2; k <= 6; ++k) {
        main->textTop(k)->setText(QStringLiteral("101"));
        main->textBot(k)->setText(QStringLiteral("103"));
        main->textRW(k)->setText(QStringLiteral("0.1%1").arg(k));
    }
    openPlotWindows();
    // With MainRun at 1 the results window counts as shown.
    va().MainRun = 1;
    main->ClearButton3->click(); // "Clear 3 to 5": columns 4..6
    for (int k = 4; k <= 6; ++k) {
        EXPECT_TRUE(main->textBot(k)->text().isEmpty());
        // A cleared top shows 0 and a cleared bottom is empty, as in the emptied fields above.
        EXPECT_EQ(main->textTop(k)->text(), QStringLiteral("0"));
        EXPECT_TRUE(main->textRW(k)->text().isEmpty());
        EXPECT_EQ(va().LA_RW(k), 0);
        EXPECT_EQ(va().LA_Top(k), 0);
        EXPECT_EQ(va().LA_Bot(k), 0);
    }
    EXPECT_EQ(va().LA_RW(1), 0.2);
    EXPECT_EQ(va().LA_RW(2), 0.12);
    EXPECT_EQ(va().LA_RW(3), 0.13);
    // The Rw array keeps six members; only their values are zeroed.
    EXPECT_EQ(va().LA_RW.ubound(), 6);
    EXPECT_EQ(las().LASData(LASSlot::ColumnsInUse), 3);
    // The clear resets MainRun to 0.
    EXPECT_EQ(va().MainRun, 0);
    EXPECT_TRUE(callsMatching(QStringLiteral("Results.")).isEmpty()); // the results window is left alone
    // Column 4 of the table is emptied, while column 3 is kept.
    EXPECT_TRUE(resultCell(0, 4).isEmpty());
    EXPECT_FALSE(resultCell(0, 3).isEmpty());

    main->ClearButton1->click(); // "Clear All"
    // Only the whole zone stays in use.
    EXPECT_EQ(las().LASData(LASSlot::ColumnsInUse), 1);
    EXPECT_EQ(va().LA_RW(2), 0);
    EXPECT_EQ(main->TextTop2->text(), QStringLiteral("0"));
    EXPECT_EQ(main->TextBot1->text(), QStringLiteral("104")); // the well column is never touched
}

// ---------------------------------------------------------------------------
// Model choice and calibration
// ---------------------------------------------------------------------------

TEST_F(MainWindowHandlersTest, ModelChoiceRunsOnlyWhileResultsAreShown)
{
    loadLog();
    // With MainRun at 0 a model choice only stores.
    va().MainRun = 0;
    main->HMParaButton->member(5)->click(); // Timur
    // Member 5 stores permeability model 2.
    EXPECT_EQ(va().LA_PermModel, 2);
    EXPECT_TRUE(calls.isEmpty());

    va().MainRun = 1;
    main->HMParaButton->member(11)->click(); // shale N-D CrossPlot
    EXPECT_EQ(va().LA_ShaleModel, 4);
    // With results shown, a choice shows the results window and then refreshes its plots, both
    // under code 0.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Results.show rm=0"), QStringLiteral("Results.LogPlots rm=0")}));
    main->HMParaButton->member(16)->click(); // porosity N-D CrossPlot: a different member
    EXPECT_EQ(va().LA_PorosityModel, 4);
    EXPECT_EQ(va().LA_ShaleModel, 4);

    // "2", "2." and "2.5" give 2, 2 and 2.5.
    const QList<double> permC = typeInto(main->TextCValue, QStringLiteral("2.5"), [] { return va().LA_PermC; });
    EXPECT_EQ(permC, (QList<double>{2, 2, 2.5}));
    va().MainRun = -1;
    calls.clear();
    // With MainRun at -1 the emptied field stores 0 and calls nothing.
    main->TextCValue->setText(QString());
    EXPECT_EQ(va().LA_PermC, 0);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MainWindowHandlersTest, SimandouxAndPouponNeedAShaleResistivity)
{
    loadLog();
    // No shale resistivity, which these two saturation models need.
    va().LA_ResShale = 0;
    const struct
    {
        int index;
        QString text;
    } refused[] = {{1, QStringLiteral("Rshale cannot be 0 for the Simandoux model")},
                   {3, QStringLiteral("Rshale cannot be 0 for the Poupon model")}};
    for (const auto &r : refused) {
        // Each refusal is tried with the results hidden and then shown.
        for (double mainRun : {0.0, 1.0}) {
            SCOPED_TRACE(r.index);
            ui->clearRecords();
            calls.clear();
            va().MainRun = mainRun;
            main->HMParaButton->member(r.index)->click();
            EXPECT_EQ(ui->messages(), QStringList{r.text});
            // The refused choice falls back to member 0 and saturation model 1.
            EXPECT_EQ(main->HMParaButton->selectedIndex(), 0);
            EXPECT_EQ(va().LA_SwModel, 1);
            // At most the one run of Archie's reselection.
            EXPECT_EQ(callsMatching(QStringLiteral("Results.LogPlots")).size(), mainRun == 1 ? 1 : 0);
        }
    }
    // Any Rshale above 0 is enough for the model to be taken.
    va().LA_ResShale = 0.0001;
    main->HMParaButton->member(3)->click();
    EXPECT_EQ(va().LA_SwModel, 3);
}

// ---------------------------------------------------------------------------
// Toolbar and the tools database
// ---------------------------------------------------------------------------

namespace {

class ToolbarTest : public MainWindowHandlersTest
{
protected:
    // The working folder is a fresh temporary one, and the global tools database is set to its
    // default path. Constructing the object does not create the file, which
    // ACancelledDialogEndsTheLoadSilently relies on.
    void SetUp() override
    {
        MainWindowHandlersTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        GlobalData_Main.VX_Directory = dir.path();
        Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(defaultPath());
    }
    // The default file name inside the working folder.
    QString defaultPath() const { return dir.filePath(QStringLiteral("KVZ Tools Database.KVZdb")); }
    // Makes a database file at the path; connect(true) is asked to create it.
    static void createDatabase(const QString &path)
    {
        SqliteDatabase db(path);
        ASSERT_TRUE(db.connect(true));
    }
    // Presses a toolbar item by its name, as a click on it would.
    void press(const char *item) { main->MainToolbar->press(QString::fromLatin1(item)); }

    QTemporaryDir dir;
    // A save goes on to the model picker; a load of an empty database says so.
    void expectSavePicker()
    {
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QLatin1Char('|')).toStdString();
        // Null when no picker window has been made.
        ChooseWells *picker = Windows::existing<ChooseWells>();
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->mode(), ChooseWells::Mode::Save);
        // Hidden, so the next case starts without a visible picker.
        picker->hide();
    }
    // The message a load gives when the database holds no models.
    const QString NoModels = QStringLiteral("There are no Jorwick Models in the KVZ Tools Database.KVZdb database.");
};

} // namespace

TEST_F(ToolbarTest, SaveNeedsAWholeZoneRw)
{
    // The Rw the model would hold is the field's: with it empty, 0 or below
    // there is no data to save, whatever Rw was stored before (an Rw edit
    // stores none of them, and no analysis runs with one). A value above 0
    // goes on to the database.
    createDatabase(defaultPath());
    const struct
    {
        const char *typed;
        bool saves;
    } cases[] = {{"", false}, {"0", false}, {"0.0", false}, {"-1", false}, {"0.05", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // A positive Rw is stored first, so a refusal cannot come from the stored value.
        main->TextRW1->setText(QStringLiteral("0.3"));
        ASSERT_EQ(va().LA_RW(1), 0.3);
        main->TextRW1->setFocus();
        main->TextRW1->selectAll();
        // All the text is selected, so the typed keys replace it, and for the empty case a
        // backspace deletes it.
        if (*c.typed)
            QTest::keyClicks(main->TextRW1, QString::fromLatin1(c.typed));
        else
            QTest::keyClick(main->TextRW1, Qt::Key_Backspace);
        // Only the save's own messages and dialog requests are to be checked.
        ui->clearRecords();
        press("SaveModel");
        if (c.saves) {
            expectSavePicker();
        } else {
            EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("No data to save")});
            // A refused save asks for no database file and opens no picker.
            EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
            EXPECT_TRUE(Windows::existing<ChooseWells>() == nullptr || !Windows::existing<ChooseWells>()->isVisible());
        }
    }
}

TEST_F(ToolbarTest, AWorkingDatabaseIsKeptWithoutADialog)
{
    createDatabase(defaultPath());
    // Disabled first, to see that the save enables it again.
    main->ChangedbButton->setEnabled(false);
    press("SaveModel");
    // The default file exists and opens, so no dialog is asked.
    EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
    expectSavePicker();
    EXPECT_TRUE(main->ChangedbButton->isEnabled());
    // The label stays empty because the database was not changed.
    EXPECT_TRUE(main->sCoordinates5->text().isEmpty());
    EXPECT_EQ(Global_dBase.changedb, 0);

    ui->clearRecords();
    press("LoadModel");
    // The database exists but holds no models.
    EXPECT_EQ(ui->messages(), QStringList{NoModels});
    EXPECT_EQ(Global_dBase.changedb, 0);
}

TEST_F(ToolbarTest, ACancelledDialogEndsTheLoadSilently)
{
    // Nothing is queued, so the scripted dialog comes back cancelled.
    press("LoadModel"); // no database file in the working folder
    ASSERT_EQ(ui->openOrCreateRequests().size(), 1);
    // The dialog opens in the working folder with the tools database filter and suffix.
    EXPECT_EQ(ui->openOrCreateRequests().first().folder, dir.path());
    EXPECT_EQ(ui->openOrCreateRequests().first().filter, QStringLiteral("KVZ Tools Database (*.KVZdb)"));
    EXPECT_EQ(ui->openOrCreateRequests().first().defaultSuffix, QStringLiteral("KVZdb"));
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(Global_dBase.changedb, 0);
    // Unlike a cancelled change of database, which raises CancelOpen (see
    // ChangeOfDatabaseAndAnEarlierCancel).
    EXPECT_EQ(Global_dBase.CancelOpen, 0);
    // Asking for a file must not leave the default file behind.
    EXPECT_FALSE(QFile::exists(defaultPath())); // asking never creates the default file
}

TEST_F(ToolbarTest, ADatabaseThatCannotBeOpenedStopsTheSave)
{
    const QString notADatabase = dir.filePath(QStringLiteral("notes.KVZdb"));
    {
        QFile f(notADatabase);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of one character, which is no database file.
        f.write(QByteArray(4096, 'x'));
    }
    ui->queueOpenOrCreateFile(notADatabase);
    press("SaveModel");
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().startsWith(
        QStringLiteral("The Varnex Tools Database could not be opened. ERROR: ")));
    // The prefix is 54 characters long, so the message must carry error text after it.
    EXPECT_GT(ui->messages().first().size(), 55);
    EXPECT_TRUE(main->sCoordinates5->text().isEmpty());
    EXPECT_EQ(Global_dBase.changedb, 0);

    ui->clearRecords();
    // Each dialog takes one queued answer, so the file is queued again for the load.
    ui->queueOpenOrCreateFile(notADatabase);
    press("LoadModel");
    EXPECT_EQ(ui->messages().size(), 1);
    // The load stops at the open error instead of reporting an empty database.
    EXPECT_FALSE(ui->messages().contains(NoModels));
    EXPECT_EQ(Global_dBase.changedb, 0);
}

TEST_F(ToolbarTest, ChangeOfDatabaseAndAnEarlierCancel)
{
    createDatabase(defaultPath());
    // Change to a new file: it is created and named in the label.
    const QString other = dir.filePath(QStringLiteral("Other Tools.KVZdb"));
    ui->queueOpenOrCreateFile(other);
    main->ChangedbButton->click();
    EXPECT_EQ(ui->openOrCreateRequests().size(), 1);
    // The label shows only the file's name.
    EXPECT_EQ(main->sCoordinates5->text(), QStringLiteral("Other Tools.KVZdb"));
    EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), other);
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(Global_dBase.changedb, 0);

    // A cancelled change keeps the database in use, open, and leaves the flag up.
    main->ChangedbButton->click();
    EXPECT_EQ(Global_dBase.CancelOpen, 1);
    EXPECT_EQ(Global_dBase.changedb, 0);
    EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), other);
    EXPECT_TRUE(Global_dBase.VarnexHBQdb->isConnected());

    // That earlier cancel does not make the next save stop without a word.
    ui->clearRecords();
    // The database in use still opens, so the save asks no dialog, goes on to the picker and
    // lowers the flag.
    press("SaveModel");
    EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
    expectSavePicker();
    EXPECT_EQ(Global_dBase.CancelOpen, 0);
}

TEST_F(ToolbarTest, ADatabaseTheProgramMakesHasLargerPagesAndAnExistingOneKeepsItsOwn)
{
    // Opens the file without creating it and reads its page size, or returns -1 if it cannot
    // connect or gets no row.
    auto pageSize = [](const QString &path) {
        SqliteDatabase db(path);
        if (!db.connect(false))
            return std::int64_t{-1};
        SqliteStatement st = db.prepare(QStringLiteral("PRAGMA page_size"));
        return st.step() ? st.columnInt64(0) : std::int64_t{-1};
    };
    // A name that does not exist: the database made has the larger pages,
    // also once a save has made its first table through a new connection.
    const QString fresh = dir.filePath(QStringLiteral("Fresh Tools.KVZdb"));
    ui->queueOpenOrCreateFile(fresh);
    main->ChangedbButton->click();
    ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QLatin1Char('|')).toStdString();
    // A new connection makes the first table, and the page size must still be the larger one.
    ASSERT_TRUE(Global_dBase.VarnexHBQdb->connect(false));
    ASSERT_TRUE(Global_dBase.VarnexHBQdb->execute(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY)")));
    EXPECT_EQ(pageSize(fresh), 16384);

    // A database that exists reads as it is.
    const QString old = dir.filePath(QStringLiteral("Old Tools.KVZdb"));
    {
        SqliteDatabase db(old);
        ASSERT_TRUE(db.connect(true));
        // SQLite applies a page size only before the database's first table, so it is set here
        // before the table.
        ASSERT_TRUE(db.execute(QStringLiteral("PRAGMA page_size = 4096")));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY)")));
    }
    ui->queueOpenOrCreateFile(old);
    main->ChangedbButton->click();
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), old);
    // Opening through the dialog leaves the page size as it was.
    EXPECT_EQ(pageSize(old), 4096);
}

TEST_F(ToolbarTest, NavigationItems)
{
    // The import item hides the main window and shows the import window, whose CSV button stays
    // hidden while no log is loaded.
    press("LAS_Analysis");
    LASImportWindow *import = Windows::existing<LASImportWindow>();
    ASSERT_NE(import, nullptr);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(import->isVisible());
    EXPECT_FALSE(import->SaveDatatoCSVButton->isVisibleTo(import));

    // The main window is shown again before each item, because some items hide it.
    main->show();
    loadLog();
    main->TextWellName->setText(QStringLiteral("Ash 7"));
    press("LAS_Analysis");
    EXPECT_TRUE(import->SaveDatatoCSVButton->isVisibleTo(import));
    // The well name typed in the main window is carried into the import window.
    EXPECT_EQ(import->WellName->text(), QStringLiteral("Ash 7"));

    main->show();
    GlobalData_Main.HelpWindowIndex = 3;
    press("InfoButton");
    // The info item opens the help at page 1, whatever page was set before.
    EXPECT_EQ(GlobalData_Main.HelpWindowIndex, 1);
    ASSERT_TRUE(Windows::exists<HelpWindow>());
    EXPECT_TRUE(Windows::existing<HelpWindow>()->isVisible());

    main->show();
    press("LogAnalysisRFT");
    EXPECT_FALSE(main->isVisible());
    ASSERT_TRUE(Windows::exists<VXRFT_MDT>());
    EXPECT_TRUE(Windows::existing<VXRFT_MDT>()->isVisible());

    // Unknown names and separators change nothing.
    main->show();
    ui->clearRecords();
    // The items named "ToolItem…" and an unknown name are sent straight to the action handler, and
    // none of them may hide the window, show a message or end the program.
    for (const QString &name : main->MainToolbar->itemNames())
        if (name.startsWith(QLatin1String("ToolItem")))
            main->MainToolbar_Action(name);
    main->MainToolbar_Action(QStringLiteral("LoadModelOld"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(ToolbarTest, ExitClosesTheDatabaseAndEndsTheProgram)
{
    createDatabase(defaultPath());
    // A copy of the pointer, so the connection can still be checked after the exit.
    std::shared_ptr<SqliteDatabase> db = Global_dBase.VarnexHBQdb;
    ASSERT_TRUE(db->connect());
    press("ExitProg");
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(main->isClosed());
    // The exit closes the database connection before the program ends.
    EXPECT_FALSE(db->isConnected());
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(ToolbarTest, ClosingWithoutADatabaseStillEndsTheProgram)
{
    // With no database file the close still ends the program and creates no file.
    main->closeWindow(); // no file in the working folder
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(QFile::exists(defaultPath()));
    EXPECT_TRUE(ui->messages().isEmpty());

    // No database object at all; a new main window is made, since the old one is closed.
    Global_dBase.VarnexHBQdb.reset();
    main = Windows::ref<VXLogAnalysis>();
    main->closeWindow();
    EXPECT_EQ(programEnds, 2);
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

TEST_F(MainWindowHandlersTest, HelpAndPlotButtons)
{
    // Each help button opens the help window at its own page.
    const struct
    {
        VPushButton *button;
        double page;
    } help[] = {{main->ShaleInfo, 2}, {main->SWInfo, 3}, {main->PermInfo, 4}};
    for (const auto &h : help) {
        h.button->click();
        EXPECT_EQ(GlobalData_Main.HelpWindowIndex, h.page);
        EXPECT_TRUE(Windows::existing<HelpWindow>()->isVisible());
    }

    loadLog();
    // After a log is loaded, the results plot button opens its window, and the pre-analysis one
    // follows while the main window stays shown.
    main->PlotJRWButton->press();
    ASSERT_TRUE(Windows::exists<JRWPlotWindow>());
    EXPECT_TRUE(Windows::existing<JRWPlotWindow>()->isVisible());
    main->PlotPreJRWButton->press();
    EXPECT_TRUE(Windows::existing<PreJRWPlotWindow>()->isVisible());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowHandlersTest, PreAnalysisButtonStartsTheFirstRun)
{
    loadLog();
    // Drawn as whole rows: 1.9 and 4.9 give "draw 1-4".
    las().PlotTopPre = 1.9;
    las().PlotBottomPre = 4.9;
    main->RunPreJRWButton->press();
    EXPECT_EQ(callsMatching(QStringLiteral("PreAnalysis.draw")).first(), QStringLiteral("PreAnalysis.draw 1-4 rm=0"));
    EXPECT_TRUE(main->PlotPreJRWButton->isVisibleTo(main));
    // -1 marks that the pre-analysis has started, after which the well column leaves the plot
    // ranges alone (see IntervalSelectionInTheOpenPlotWindows).
    EXPECT_EQ(las().JRWFirstTime, -1);
    EXPECT_EQ(las().NoSIM, 0);
    EXPECT_TRUE(PlotWindowLinks::isVisible(PlotWindowLinks::Window::PreAnalysis));

    // The run button leaves MainRun as it stands: 1 shows the results.
    calls.clear();
    va().MainRun = 1;
    main->RunJRWButton->press();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Results.show rm=0"), QStringLiteral("Results.LogPlots rm=0")}));
    EXPECT_EQ(va().MainRun, 1);
}

TEST_F(MainWindowHandlersTest, CaptureScreenSavesTheWindowWithItsToolbarMargin)
{
    // A folder of its own, so the file count below sees only this capture.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.png"));
    ui->queueSaveFile(path);
    main->ButtonSaveImage->press();
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_EQ(ui->saveRequests().first().suggestedName, QStringLiteral("VX LogAnalysis WindowCapture.png"));
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // The saved image has the size WindowCapture gives for the window with a margin of 50.
    EXPECT_EQ(saved.size(), WindowCapture::captureSize(main, 50));

    main->ButtonSaveImage->press(); // cancelled: nothing written
    EXPECT_EQ(ui->saveRequests().size(), 2);
    // The second press was cancelled, so there is still just one file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(MainWindowHandlersTest, AFailingRunShowsNoColumnNotEvenThoseWrittenBeforeIt)
{
    loadLog();
    auto &settings = las().LASData;
    // Interval k lives in column k + 1, since column 1 is the whole zone: interval(1, 1, 3, 0.1)
    // gives column 2 rows 1 to 3 and LA_RW(2) = 0.1.
    auto interval = [&](int k, double first, double last, double rw) {
        settings(LASSlot::topRow(k + 1)) = first;
        settings(LASSlot::bottomRow(k + 1)) = last;
        va().LA_RW(k + 1) = rw;
    };
    // MainRun -1 for every run in this test, and it stays so after each run, failed or not.
    va().MainRun = -1;
    // The cells of a sound run over the well and intervals 1 to 3.
    interval(1, 1, 3, 0.1);
    interval(2, 3, 5, 0);
    interval(3, 2, 4, 0.3); // the last column in use
    main->run_LogAnalysis();
    // Indexed by table column 1 to 4; entry 0 stays empty.
    std::vector<QStringList> sound(5);
    for (int c = 1; c <= 4; ++c)
        for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r)
            sound[static_cast<std::size_t>(c)] << resultCell(r, c);
    // Column 4 holds interval 3's results.
    ASSERT_FALSE(sound[4][0].isEmpty());

    // Results belong to a run that finished: a failing run shows none of its
    // columns, nor those of the sound run before it.
    struct Case
    {
        const char *what;
        double lastRowOf2, rwOf2;
        int keptColumns;
    } cases[] = {
        // Interval 2 without its own Rw reaches past the log: its column fails
        // when it is summed, after the well and interval 1 are computed.
        {"a column that fails", 9, 0, 0},
        // With its own Rw the saturation step fails first.
        {"a per-row step that fails", 9, 0.1, 0},
        // A sound run fills all four columns.
        {"nothing fails", 5, 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rows 3 to 9 go past the five-row log for the failing cases; rows 3 to 5 stay inside it.
        interval(2, 3, c.lastRowOf2, c.rwOf2);
        // A failing run throws VFailure out of run_LogAnalysis.
        if (c.keptColumns < 4) {
            EXPECT_THROW(main->run_LogAnalysis(), VFailure);
        } else {
            main->run_LogAnalysis();
        }
        // The engine reports results for the loaded log only after the sound run.
        EXPECT_EQ(LogAnalysisEngine::shared().resultsOfLoadedLog(), c.keptColumns == 4);
        for (int col = 1; col <= 6; ++col)
            for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r) {
                const QString cell = resultCell(r, col);
                if (col <= c.keptColumns) {
                    EXPECT_EQ(cell, sound[static_cast<std::size_t>(col)][r]) << "column " << col << " row " << r;
                } else {
                    EXPECT_TRUE(cell.isEmpty()) << "column " << col << " row " << r;
                }
            }
        EXPECT_EQ(va().MainRun, -1);
    }
}

TEST_F(MainWindowHandlersTest, AFailedRunPutsTheFieldCodeBack)
{
    loadLog();
    int reported = 0;
    // Counts each failure the guard reports while the edit's run fails.
    FailureGuard::setHandler([&reported](const std::exception *) {
        ++reported;
        return true;
    });
    va().LA_ShaleModel = 9; // no such model: the run fails on its first missing row
    // The edit stores first and then starts the run that fails, which the guard reports once.
    main->TextResShale->setText(QStringLiteral("3"));
    FailureGuard::clearHandler();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(va().LA_ResShale, 3); // stored before the run
    // The code the edit set during its run is back to 0 although the run failed.
    EXPECT_EQ(las().ReturnMod, 0);
}
