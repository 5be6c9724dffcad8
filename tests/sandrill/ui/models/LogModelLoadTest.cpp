// The model load as a whole: one analysis run at its end with the end state
// of a load whose every field and choice ran the analysis, the busy notice
// until the form shows the model, and a load that runs out of memory at any
// request that grows with the log changes nothing (the global allocation
// functions of this test program fail the n-th such request, for every n).
#include "tests/sandrill/ui/models/LogModelsFixture.h"

#include "platform/core/FlagGuard.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/models/LogModelState.h"
#include "sandrill/core/parameters/WellTextEscape.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/mainwindow/PlotWindowLinks.h"
#include "sandrill/ui/models/LogModelActions.h"
#include "sandrill/ui/models/LogModelRestore.h"
#include "sandrill/ui/plots/PlotPictures.h"
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"
#include "sandrill/ui/plots/ReplacedLogViews.h"
#include "tests/support/AllocationWatch.h"

#include <QAbstractButton>
#include <QApplication>

#include <bit>
#include <optional>

namespace {

QString bitsOf(double v) { return QString::number(std::bit_cast<quint64>(v), 16); }

QString bitsOf(const std::vector<double> &values)
{
    // FNV-1a over the bytes: a log of many rows stays one line.
    quint64 h = 1469598103934665603ull;
    const auto *p = reinterpret_cast<const unsigned char *>(values.data());
    for (std::size_t i = 0; i < values.size() * sizeof(double); ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return QStringLiteral("%1 values %2").arg(values.size()).arg(h, 0, 16);
}

// What a window shows: every field, caption, button and box, by name.
void addForm(QStringList &lines, const QString &window, const QWidget *w)
{
    if (!w) {
        lines << window + QStringLiteral(": none");
        return;
    }
    lines << window + QStringLiteral(" visible ") + QString::number(w->isVisible());
    for (const VTextField *f : w->findChildren<VTextField *>())
        lines << window + QLatin1Char('.') + f->objectName() + QStringLiteral(" = ") + f->text();
    for (const VTextArea *f : w->findChildren<VTextArea *>())
        lines << window + QLatin1Char('.') + f->objectName() + QStringLiteral(" = ") + f->text();
    for (const QLabel *l : w->findChildren<QLabel *>())
        lines << window + QLatin1Char('.') + l->objectName() + QStringLiteral(" caption ") + l->text();
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
        lines << window + QLatin1Char('.') + b->objectName() + QLatin1Char(' ') + b->text()
                     + QStringLiteral(" checked %1 enabled %2 shown %3")
                           .arg(b->isChecked())
                           .arg(b->isEnabled())
                           .arg(b->isVisibleTo(w));
    for (const QGroupBox *g : w->findChildren<QGroupBox *>())
        lines << window + QLatin1Char('.') + g->objectName() + QStringLiteral(" shown ") + QString::number(g->isVisibleTo(w));
}

// What the engineer can see and what a later step reads, line by line
// (numbers by their bits), so that two states compare as lists and a
// difference names itself.
QStringList loadState(VXLogAnalysis *main)
{
    QStringList s;
    const auto &a = va();
    const std::pair<const char *, double> numbers[] = {
        {"LA_WaterA", a.LA_WaterA},     {"LA_WaterM", a.LA_WaterM},       {"LA_WaterN", a.LA_WaterN},
        {"LA_DTWater", a.LA_DTWater},   {"LA_DTMatrix", a.LA_DTMatrix},   {"LA_DTShale", a.LA_DTShale},
        {"LA_GR0", a.LA_GR0},           {"LA_GR100", a.LA_GR100},         {"LA_SP0", a.LA_SP0},
        {"LA_SP100", a.LA_SP100},       {"LA_NPShale", a.LA_NPShale},     {"LA_DPShale", a.LA_DPShale},
        {"LA_ResShale", a.LA_ResShale}, {"LA_VshCutoff", a.LA_VshCutoff}, {"LA_SwCutoff", a.LA_SwCutoff},
        {"LA_PoroCutoff", a.LA_PoroCutoff}, {"LA_PermC", a.LA_PermC},     {"LA_ResArea", a.LA_ResArea},
        {"LA_OilBo", a.LA_OilBo},       {"LA_GasBg", a.LA_GasBg},         {"LA_ShaleModel", a.LA_ShaleModel},
        {"LA_PorosityModel", a.LA_PorosityModel}, {"LA_SwModel", a.LA_SwModel}, {"LA_PermModel", a.LA_PermModel},
        {"LA_Ro", a.LA_Ro},             {"LA_NeutronW", a.LA_NeutronW},   {"LA_DensityW", a.LA_DensityW},
        {"LA_RWLog", a.LA_RWLog},       {"LA_NACL", a.LA_NACL},           {"LA_Temp", a.LA_Temp},
        {"LATempF", a.LATempF},         {"LA_RWSal", a.LA_RWSal},         {"LA_KBElev", a.LA_KBElev},
        {"RW_Check", a.RW_Check},       {"MainRun", a.MainRun},
        {"PlotTop", las().PlotTop},     {"PlotBottom", las().PlotBottom}, {"PlotTopPre", las().PlotTopPre},
        {"PlotBottomPre", las().PlotBottomPre}, {"PlotTopJRW", las().PlotTopJRW},
        {"PlotBottomJRW", las().PlotBottomJRW},
        {"Oilfield_Metric_Flag", GlobalData_Conv.Oilfield_Metric_Flag},
        {"Convert_ft_m", GlobalData_Conv.Convert_ft_m},   {"Convert_bbls_m3", GlobalData_Conv.Convert_bbls_m3},
        {"Convert_scf_scm", GlobalData_Conv.Convert_scf_scm},
    };
    for (const auto &[name, value] : numbers)
        s << QLatin1String(name) + QStringLiteral(" = ") + bitsOf(value);
    s << QStringList{a.LA_WellName, a.LA_Location, a.LA_FieldName, a.LA_Zone, a.LA_Date, a.LA_Comments}.join('|');
    s << QStringLiteral("flags %1 %2 %3 %4 %5 %6")
             .arg(las().ClearData)
             .arg(las().JRW_1)
             .arg(las().JRW_2)
             .arg(las().JRWFirstTime)
             .arg(las().NoSIM)
             .arg(las().ReturnMod);
    const std::pair<const char *, const VArray<double> *> arrays[] = {
        {"LA_Top", &a.LA_Top}, {"LA_Bot", &a.LA_Bot}, {"LA_RW", &a.LA_RW},   {"LASData", &las().LASData},
        {"LA_GR", &a.LA_GR},   {"LA_SP", &a.LA_SP},   {"LA_DP", &a.LA_DP},   {"LA_NP", &a.LA_NP},
        {"LA_DT", &a.LA_DT},   {"LA_RT", &a.LA_RT},   {"LA_vsh", &a.LA_vsh}, {"LA_phi", &a.LA_phi},
        {"LA_Gasflag", &a.LA_Gasflag}, {"LA_SW", &a.LA_SW}, {"LA_Perm", &a.LA_Perm}, {"LA_TOCden", &a.LA_TOCden},
        {"LA_TOCson", &a.LA_TOCson}, {"LA_Pay", &a.LA_Pay}, {"LA_PV", &a.LA_PV}, {"LA_HPV", &a.LA_HPV},
        {"LA_KH", &a.LA_KH},   {"LA_OOIP", &a.LA_OOIP}, {"LA_GIIP", &a.LA_GIIP},
    };
    for (const auto &[name, array] : arrays)
        s << QLatin1String(name) + QStringLiteral(" = ") + bitsOf(array->vec());
    const VArray2D<double> &log = las().LASLogData;
    s << QStringLiteral("log %1 x %2: ").arg(log.rows()).arg(log.cols())
             + bitsOf(std::vector<double>(log.data(), log.data() + log.rows() * log.cols()));
    s << QStringLiteral("names ") + QStringList(las().LogName.vec().begin(), las().LogName.vec().end()).join('|');
    s << QStringLiteral("units ") + QStringList(las().LogUnits.vec().begin(), las().LogUnits.vec().end()).join('|');

    addForm(s, QStringLiteral("main"), main);
    s << QStringLiteral("main.Popup_Units %1").arg(main->Popup_Units->currentIndex());
    PropertyList2 *grid = main->RunLogResultsListbox;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            s << QStringLiteral("results %1,%2 = ").arg(r).arg(c) + grid->cell(r, c);
    LASImportWindow *import = Windows::existing<LASImportWindow>();
    addForm(s, QStringLiteral("import"), import);
    if (import)
        s << QStringLiteral("import table %1 x %2")
                 .arg(import->tableModel()->rowCount())
                 .arg(import->tableModel()->columnCount());
    addForm(s, QStringLiteral("logplot"), Windows::existing<LogPlotWindow>());
    for (const VWindow *w : std::initializer_list<const VWindow *>{Windows::existing<JRWPlotWindow>(),
                                                                  Windows::existing<PreJRWPlotWindow>()})
        s << (w ? QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" visible ")
                      + QString::number(w->isVisible())
                : QStringLiteral("a plot window: none"));
    const PleaseWait *notice = Windows::existing<PleaseWait>();
    s << QStringLiteral("notice shown ") + QString::number(notice && notice->isVisible());
    return s;
}

// The lines of one state that the other lacks, marked "-" and "+".
std::string differences(const QStringList &was, const QStringList &is)
{
    QStringList d;
    for (const QString &line : was)
        if (!is.contains(line))
            d << QStringLiteral("- ") + line;
    for (const QString &line : is)
        if (!was.contains(line))
            d << QStringLiteral("+ ") + line;
    return d.join('\n').toStdString();
}

// Runs of the analysis that reached its steps (computed or kept whole).
std::int64_t analysisRuns()
{
    const auto &c = LogAnalysisEngine::shared().stepCounts();
    return c.shaleRuns + c.shaleKept + c.wholeRunsKept;
}

// The load as it was when every field's handler and every model choice ran
// the analysis: the calibration field while MainRun was 1, the two density
// fields of the restore, the restore itself, and each model choice selected.
// Its end state is the one the load's single run must give.
void loadRunningEveryHandler(VXLogAnalysis *main, const QString &table, const QString &wellName)
{
    const PlotPictures pictures;
    const PlotsKeptOffScreen offScreen;
    Global_dBase.changedb = 0;
    main->ChangedbButton->setEnabled(true);
    ModelTables::ReadResult read = ModelTables::read(*Global_dBase.VarnexHBQdb, table);
    ASSERT_EQ(read.status, ModelTables::ReadStatus::Ok);
    LogModelRecord::Reading reading(read.bytes);
    ASSERT_TRUE(reading.ok());
    for (VWindow *w : std::initializer_list<VWindow *>{Windows::existing<LogPlotWindow>(),
                                                       Windows::existing<JRWPlotWindow>(),
                                                       Windows::existing<PreJRWPlotWindow>()})
        if (w)
            w->hide();
    las().LASData(LASSlot::DepthColumn) = -99;
    main->TextWellName->setText(wellName);
    const bool metric = reading.fields().metric();
    GlobalData_Conv.Oilfield_Metric_Flag = metric ? 1 : 0;
    main->Popup_Units->setCurrentIndex(metric ? 1 : 0);
    main->LabeKBElevft->setText(metric ? QStringLiteral("meter") : QStringLiteral("feet"));
    main->LabelTemp->setText(metric ? QStringLiteral("Interval temperature, ˚C")
                                    : QStringLiteral("Interval temperature, ˚F"));
    LogModelState::install(reading.takeModel(las().LASLogData));

    PlotWindowLinks::startOnNewLog();
    const bool hasLog = las().LASData(LASSlot::CurveCount) > 0;
    if (hasLog)
        LogModelRestore::allowModelChoices(main);
    auto &a = va();
    for (QString *text : {&a.LA_WellName, &a.LA_Location, &a.LA_FieldName, &a.LA_Zone, &a.LA_Date, &a.LA_Comments})
        *text = WellTextEscape::unescape(*text);
    main->TextWellName->setText(a.LA_WellName);
    main->TextLocation->setText(a.LA_Location);
    main->TextFieldName->setText(a.LA_FieldName);
    main->TextZone->setText(a.LA_Zone);
    main->TextKBElev->setText(NumberText::str(a.LA_KBElev));
    main->TextDate->setText(a.LA_Date);
    main->TextComments->setText(a.LA_Comments);
    {
        FlagGuard noSim(las().NoSIM, -11);
        const std::pair<const char *, double> parameters[] = {
            {"TextGRClean", a.LA_GR0},       {"TextGRShale", a.LA_GR100},     {"TextSPClean", a.LA_SP0},
            {"TextSPShale", a.LA_SP100},     {"TextNeuShale", a.LA_NPShale},  {"TextDenShale", a.LA_DPShale},
            {"TextSonShale", a.LA_DTShale},  {"TextResShale", a.LA_ResShale}, {"TextWaterA", a.LA_WaterA},
            {"TextWaterM", a.LA_WaterM},     {"TextWaterN", a.LA_WaterN},     {"TextSonWater", a.LA_DTWater},
            {"TextSonMatrix", a.LA_DTMatrix}, {"TextrhoMatrix", las().LASData(LASSlot::DensityMatrix)},
            {"TextrhoWater", las().LASData(LASSlot::DensityFluid)}, {"TextVshCutoff", a.LA_VshCutoff},
            {"TextSWCutoff", a.LA_SwCutoff}, {"TextPoroCutoff", a.LA_PoroCutoff}, {"TextResArea", a.LA_ResArea},
            {"TextOilBo", a.LA_OilBo},       {"TextGasBg", a.LA_GasBg},       {"TextRo", a.LA_Ro},
            {"TextNeutronW", a.LA_NeutronW}, {"TextDensityW", a.LA_DensityW}, {"TextNACL", a.LA_NACL},
            {"TextTemp", a.LA_Temp},         {"TextCValue", a.LA_PermC},
        };
        for (const auto &[name, value] : parameters)
            main->findChild<VTextField *>(QLatin1String(name))->setText(NumberText::str(value));
        for (int k = 1; k <= 6; ++k) {
            const double top = a.LA_Top(k), bottom = a.LA_Bot(k);
            main->textTop(k)->setText(top != 0 ? NumberText::str(top) : QStringLiteral("0"));
            main->textBot(k)->setText(top != 0 ? NumberText::str(bottom) : QString());
        }
        for (int k = 1; k <= 6; ++k)
            main->textRW(k)->setText(a.LA_RW(k) > 0 ? NumberText::str(a.LA_RW(k)) : QString());
        las().NoSIM = 0;
    }
    if (hasLog) {
        LogModelRestore::run(main);
        // The density fields written with NoSIM at 0 each ran it, then the
        // restore ran it with MainRun -1.
        main->TextrhoWater->setText(NumberText::str(las().LASData(LASSlot::DensityFluid)));
        main->TextrhoMatrix->setText(NumberText::str(las().LASData(LASSlot::DensityMatrix)));
        a.MainRun = -1;
        main->run_LogAnalysis();
        a.MainRun = 1;
    }
    const std::pair<double, std::vector<std::pair<double, int>>> groups[] = {
        {a.LA_ShaleModel, {{1, 8}, {2, 9}, {3, 10}, {4, 11}, {5, 12}}},
        {a.LA_PorosityModel, {{1, 13}, {2, 14}, {3, 15}, {4, 16}, {5, 17}, {6, 18}}},
        {a.LA_SwModel, {{1, 0}, {2, 1}, {3, 3}}},
        {a.LA_PermModel, {{1, 4}, {2, 5}}},
    };
    for (const auto &[value, members] : groups)
        for (const auto &[code, member] : members)
            if (value == code) {
                main->HMParaButton->select(member);
                break;
            }
    // Without a log nothing runs, and nothing of the replaced log shows.
    if (!hasLog)
        ReplacedLogViews::clear();
    for (VWindow *w : std::initializer_list<VWindow *>{Windows::existing<LogPlotWindow>(),
                                                       Windows::existing<LASImportWindow>(),
                                                       Windows::existing<JRWPlotWindow>()})
        if (w)
            w->hide();
    LogModelActions::afterPicker();
}

class LogModelLoadTest : public LogModelsTest
{
protected:
    // The program as it starts, on the fixture's tools database.
    void startAfresh()
    {
        Windows::closeAll();
        GlobalData::resetAll();
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        app.emplace();
        ASSERT_TRUE(FailureGuard::run([this] { app->Event_Open(); }));
        QDir::setCurrent(before);
        main = Windows::ref<VXLogAnalysis>();
        import = Windows::ref<LASImportWindow>();
        Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dir.filePath("KVZ Tools Database.KVZdb"));
        ASSERT_TRUE(Global_dBase.VarnexHBQdb->connect(false));
    }
    // Confirms the load of the listed model of `well` in the picker.
    void pickToLoad(const QString &well)
    {
        ui->clearRecords();
        press("LoadModel");
        ChooseWells *p = picker();
        ASSERT_NE(p, nullptr);
        for (int r = 1; r < p->PropList1->rowCount(); ++r)
            if (p->PropList1->cell(r, 2) == well)
                return confirm({r});
        FAIL() << "no model " << well.toStdString();
    }
    QString tableOf(const QString &well) { return ModelTables::tableName(ModelTables::LogPrefix, well); }

    std::optional<Varnex> app;
};

} // namespace

TEST_F(LogModelLoadTest, OneRunGivesTheEndStateOfALoadWhoseEveryFieldRan)
{
    // Models: oilfield with two intervals and their Rw, Simandoux and density
    // porosity; metric without a neutron curve and without interval Rw, the
    // "Minimum" shale model and Timur; one whose curves do not allow its
    // porosity model; one stored without a log.
    importLog(300, false);
    main->TextWellName->setText("Intervals");
    main->TextTop2->setText("5010");
    main->TextBot2->setText("5050.5");
    main->TextRW2->setText("0.04");
    main->TextTop3->setText("5080");
    main->TextBot3->setText("5120");
    main->TextRW3->setText("0.07");
    main->TextCValue->setText("2.5");
    main->TextResShale->setText("4");
    main->HMParaButton->select(14); // density porosity
    main->HMParaButton->select(1);  // Simandoux
    main->RunJRWButton->press();
    saveAsNew();

    importLog(240, true, false);
    main->TextWellName->setText("Metric, no neutron");
    main->TextTemp->setText("80");
    main->TextNACL->setText("30000");
    main->TextRo->setText("2");
    main->TextDensityW->setText("20");
    main->HMParaButton->select(12); // Minimum
    main->HMParaButton->select(5);  // Timur
    main->RunJRWButton->press();
    saveAsNew();
    main->TextWellName->setText("Gives way");
    va().LA_PorosityModel = 5; // N-D Shaley Sand without a neutron curve
    saveAsNew();

    // Without a log: only the whole zone's Rw typed.
    startAfresh();
    ui->clearRecords();
    main->TextWellName->setText("No log");
    main->TextRW1->setText("0.3");
    main->TextGRClean->setText("12");
    saveAsNew();
    ASSERT_EQ(ui->messages().size(), 1) << ui->messages().join('|').toStdString();

    struct Before
    {
        const char *what;
        std::function<void()> prepare;
    };
    const Before befores[] = {
        {"the first load after start-up", [this] { startAfresh(); }},
        {"over another model, its results window shown",
         [this] {
             startAfresh();
             pickToLoad(QStringLiteral("Metric, no neutron"));
             main->PlotJRWButton->press();
             main->TextVshCutoff->setText("0.5");
         }},
        {"over an imported log, the calibration edited",
         [this] {
             startAfresh();
             importLog(500, false);
             main->TextCValue->setText("3");
             main->RunJRWButton->press();
         }},
    };
    for (const QString well : {"Intervals", "Metric, no neutron", "Gives way", "No log"}) {
        for (const Before &before : befores) {
            SCOPED_TRACE(well.toStdString() + ", " + before.what);
            before.prepare();
            ui->clearRecords();
            const std::int64_t runsBefore = analysisRuns();
            FailureGuard::run([&] { loadRunningEveryHandler(main, tableOf(well), well); });
            const QStringList referenceMessages = ui->messages();
            const std::int64_t referenceRuns = analysisRuns() - runsBefore;
            const QStringList reference = loadState(main);

            before.prepare();
            const std::int64_t runsNow = analysisRuns();
            pickToLoad(well);
            EXPECT_EQ(ui->messages(), referenceMessages);
            EXPECT_EQ(differences(reference, loadState(main)), "");
            // One run where the log is there to analyse; the load every field
            // ran took several.
            const bool hasLog = las().LASData(LASSlot::CurveCount) > 0;
            EXPECT_EQ(analysisRuns() - runsNow, hasLog ? 1 : 0);
            if (hasLog) {
                EXPECT_GT(referenceRuns, 1);
            }
        }
    }
}

namespace {

// The busy notice shown and hidden and the main window's well-name field
// painted (with the name it shows), in the order they came.
class NoticeAndForm : public QObject
{
public:
    QStringList events;
    explicit NoticeAndForm(VXLogAnalysis *main) : m_main(main) { qApp->installEventFilter(this); }
    ~NoticeAndForm() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (qobject_cast<PleaseWait *>(o) && e->type() == QEvent::Show)
            events << QStringLiteral("notice shown");
        else if (qobject_cast<PleaseWait *>(o) && e->type() == QEvent::Hide)
            events << QStringLiteral("notice hidden");
        else if (o == m_main->TextWellName && e->type() == QEvent::Paint)
            events << QStringLiteral("form painted: ") + m_main->TextWellName->text();
        return false;
    }

private:
    VXLogAnalysis *m_main;
};

} // namespace

TEST_F(LogModelLoadTest, TheNoticeStaysUntilTheFormShowsTheLoadedModel)
{
    importLog(200, false);
    main->TextWellName->setText("First");
    saveAsNew();
    main->TextWellName->setText("Second");
    saveAsNew();

    // The first load after start-up, then a load over the first model.
    startAfresh();
    for (const QString well : {"First", "Second"}) {
        SCOPED_TRACE(well.toStdString());
        QApplication::processEvents();
        NoticeAndForm order(main);
        pickToLoad(well);
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        const qsizetype shown = order.events.indexOf(QStringLiteral("notice shown"));
        const qsizetype painted = order.events.indexOf(QStringLiteral("form painted: ") + well);
        const qsizetype hidden = order.events.indexOf(QStringLiteral("notice hidden"));
        EXPECT_EQ(order.events.count(QStringLiteral("notice hidden")), 1) << order.events.join('|').toStdString();
        EXPECT_TRUE(shown >= 0 && shown < painted && painted < hidden) << order.events.join('|').toStdString();
        EXPECT_FALSE(Windows::ref<PleaseWait>()->isVisible());
    }
}

TEST_F(LogModelLoadTest, ALoadThatRunsOutOfMemoryChangesNothing)
{
    // Every request that grows with the log asks for at least a byte a row:
    // only those fail here (a failure inside the window system's own small
    // requests leaves its painters open, a fault of its own).
    constexpr int Rows = 40000;
    importLog(Rows, false);
    main->TextWellName->setText("Large");
    main->TextTop2->setText("6000");
    main->TextBot2->setText("9000");
    main->TextRW2->setText("0.08");
    saveAsNew();
    ASSERT_EQ(ui->messages(), QStringList{Saved});

    struct Case
    {
        const char *what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"the first load of a session", [this] { startAfresh(); }},
        {"over a shorter log, its results shown",
         [this] {
             startAfresh();
             importLog(Rows / 4, true);
             main->TextWellName->setText("Shorter");
             main->PlotJRWButton->press();
             main->PlotLogButton->press();
         }},
        {"over a longer log, whose memory it does not take",
         [this] {
             startAfresh();
             importLog(Rows * 3 / 2, false, false);
             main->RunPreJRWButton->press();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        pickToLoad(QStringLiteral("Large"));
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        const QStringList loaded = loadState(main);

        c.prepare();
        const QStringList before = loadState(main);
        int loadFailures = 0;
        for (long n = 0;; ++n) {
            // Each request fails in the same session: what a failed load took
            // (memory kept for the next) is given up with it.
            if (n > 0)
                c.prepare();
            press("LoadModel");
            ASSERT_NE(picker(), nullptr);
            picker()->PropList1->setCellCheck(1, 1, true);
            // What waits to be painted is painted before, as the engineer's
            // click finds it.
            QApplication::processEvents();
            ui->clearRecords();
            allocationwatch::failed = false;
            allocationwatch::countFrom = Rows;
            allocationwatch::untilFailure = n;
            picker()->ContinueExport->press();
            allocationwatch::untilFailure = -1;
            allocationwatch::countFrom = 0;
            if (!allocationwatch::failed) {
                // Every request of the load was served.
                EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
                EXPECT_EQ(differences(loaded, loadState(main)), "");
                break;
            }
            ASSERT_EQ(ui->messages(), QStringList{Varnex::FailureMessage}) << "request " << n;
            const QStringList now = loadState(main);
            if (now == loaded)
                continue; // not the load's: a window painted meanwhile reported it, and the load went on
            ++loadFailures;
            EXPECT_EQ(differences(before, now), "") << "request " << n;
        }
        EXPECT_GT(loadFailures, 0);
    }
}

TEST_F(LogModelLoadTest, TheNoticeThatCannotBeHiddenForWantOfMemoryEndsNothing)
{
    // The notice's scope ends, as when a failed load unwinds through it, and
    // the window system runs out of memory hiding it: the program goes on.
    PleaseWait *notice = Windows::ref<PleaseWait>();
    {
        PleaseWait::Shown wait(QStringLiteral("Loading Model....."));
        ASSERT_TRUE(notice->isVisible());
        allocationwatch::failed = false;
        allocationwatch::untilFailure = 0;
    }
    allocationwatch::untilFailure = -1;
    EXPECT_TRUE(allocationwatch::failed);
    // The next notice comes and goes.
    {
        PleaseWait::Shown wait(QStringLiteral("Loading Model....."));
        EXPECT_TRUE(notice->isVisible());
    }
    EXPECT_FALSE(notice->isVisible());
}
