// The Sandrill manual's walk-throughs, done as the text says on the example
// files: what the engineer types is read from the text, and every figure and
// message the text quotes is put beside what the program shows, so that the
// manual cannot drift from the program. The README's first job is the same.
#include "tests/sandrill/support/PlotWindowTestBase.h"
#include "tests/support/ManualText.h"

#include "platform/core/SqliteDatabase.h"
#include "platform/ui/VListBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace sandrill;

namespace {

QString example(const char *name) { return QStringLiteral(VARNEX_EXAMPLES_DIR "/") + QString::fromUtf8(name); }

// A value of the LAS file's header: " BHT .DEGF   168 : ..." gives "168".
QString lasHeaderValue(const char *mnemonic)
{
    QFile f(example("Ridgeback-12.las"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Anchored at the line start: the mnemonic, optional spaces, a dot, a unit that may be empty,
    // then the value up to spaces and a colon. " BHT .DEGF   168 : ..." captures "168", and " RW
    // .OHMM 0.045 : ..." captures "0.045".
    const QRegularExpression item(QStringLiteral("^\\s*%1\\s*\\.\\S*\\s+(\\S+)\\s*:").arg(QLatin1String(mnemonic)));
    while (!f.atEnd()) {
        // Lines are read as Latin-1, one at a time, and the first line that matches gives the
        // answer, so a mnemonic that appears twice yields its first value.
        const QRegularExpressionMatch m = item.match(QString::fromLatin1(f.readLine()));
        if (m.hasMatch())
            return m.captured(1);
    }
    // An unreadable file or a missing mnemonic both give an empty string, which the callers'
    // comparisons then treat as the header value.
    return {};
}

// The vector is taken by value, so sorting it leaves the caller's samples in their order.
double median(std::vector<double> v)
{
    // Empty input gives NaN rather than indexing past the end, so any EXPECT_NEAR against it
    // fails.
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    // No averaging for even sizes: {1, 2, 3, 4} gives v[2] = 3, the upper of the two middle
    // values.
    return v[v.size() / 2];
}

// The part of the log's non-missing values below `fraction` of them.
double percentile(std::vector<double> v, double fraction)
{
    // Anything below -99 is taken as a missing-value marker and dropped before ranking.
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < -99; }), v.end());
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    // The index is truncated with no interpolation: with 101 values, fraction 0.9 picks v[90] and
    // 0.01 picks v[1].
    return v[std::size_t(fraction * double(v.size() - 1))];
}

class SandrillManual : public PlotWindowTestBase
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the globals set below are not overwritten by it.
        PlotWindowTestBase::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The working folder as the set-up leaves it: a copy of the example database.
        const QString tools = QDir(m_dir.path()).filePath(QStringLiteral("KVZ Tools Database.KVZdb"));
        // The test works on a copy in a fresh temporary folder, so saving a model never alters the
        // example database; the copy cannot collide because the folder is new for each test.
        ASSERT_TRUE(QFile::copy(example("KVZ Tools Database.KVZdb"), tools));
        // The program's working folder becomes the temporary folder, so files the walk-through
        // saves land there.
        GlobalData_Main.VX_Directory = m_dir.path();
        Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(tools);
        // An unread manual or README would make every quoted() call come back empty, so the tests
        // stop here instead.
        ASSERT_FALSE(manual.isEmpty());
        ASSERT_FALSE(readme.isEmpty());
    }
    void TearDown() override
    {
        // The database handle is dropped before the base tear-down; the temporary folder itself
        // goes only when the fixture is destroyed afterwards.
        Global_dBase.VarnexHBQdb.reset();
        PlotWindowTestBase::TearDown();
    }

    // The text is set directly rather than keyed in; the button test below uses real key clicks
    // where typing matters.
    static void type(VTextField *field, const QString &text) { field->setText(text); }

    // The curve assignments of chapter 3's table typed into the import
    // window; the columns as the text gives them (none where it has no table).
    QStringList typeTheChaptersColumns(LASImportWindow *import) const
    {
        // The pattern is chapter 3's Markdown table, with one placeholder per column in the order
        // Depth, GR, SP, Sonic, Rt, rho-b, Neutron, matching the order of fields below.
        const QStringList columns = manual.quoted(
            QStringLiteral("| Depth | GR | SP | Sonic ∆T | Rt | rho-b | Neutron | |---|---|---|---|---|---|---| "
                           "| {} | {} | {} | {} | {} | {} | {} |"));
        VTextField *fields[] = {import->TextDepth, import->TextGR,   import->TextSP,  import->TextSon,
                                import->TextRt,    import->TextDens, import->TextNeut};
        // If the text does not give exactly seven columns, nothing is typed and an empty list
        // comes back; both callers assert on a size of 7.
        if (columns.size() != 7)
            return {};
        for (int k = 0; k < 7; ++k)
            type(fields[k], columns[k]);
        return columns;
    }

    // The results grid's column (1 the well, 2 interval 1): its first `rows` cells.
    static QStringList results(int column, int rows)
    {
        QStringList out;
        for (int row = 0; row < rows; ++row)
            out << Windows::ref<VXLogAnalysis>()->RunLogResultsListbox->cell(row, column);
        return out;
    }

    ManualText manual{QStringLiteral(VARNEX_SANDRILL_MANUAL)};
    ManualText readme{QStringLiteral(VARNEX_README)};

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SandrillManual, TheFirstAnalysisGivesWhatChapterThreeQuotes)
{
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    main->MainToolbar->press(QStringLiteral("LAS_Analysis"));
    // The file is queued before the import press, so the open dialog that the press raises is
    // answered with this path.
    ui->queueOpenFile(example("Ridgeback-12.las"));
    import->ImportLASButton->press();

    // The table and the notice of the cells that hold no number.
    auto &las = GlobalData_LAS;
    // Log rows run from 1 to the row count and column 0 is depth, so the first and last depths are
    // rounded into the quoted range.
    const std::int64_t rows = las.LASData(LASSlot::RowCount);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("The table fills with {} rows, {} to {} ft")),
              (QStringList{ManualText::thousands(rows), ManualText::thousands(std::llround(las.LASLogData(1, 0))),
                           ManualText::thousands(std::llround(las.LASLogData(rows, 0)))}));
    const QAbstractItemModel *table = import->Listbox_Data->model();
    ASSERT_TRUE(table);
    auto heading = [&](int c) { return table->headerData(c, Qt::Horizontal).toString(); };
    EXPECT_QUOTED(manual.quoted(QStringLiteral("from \"{...}\" and \"{...}\" to \"{...}\"")),
              (QStringList{heading(0), heading(1), heading(6)}));
    // The import must raise exactly one message, the notice about the cells that hold no number.
    ASSERT_EQ(ui->messages().size(), 1);
    const QString notice = ui->messages().front();
    const QStringList begins = manual.quoted(QStringLiteral("A notice begins \"{...}\""));
    ASSERT_EQ(begins.size(), 1);
    EXPECT_TRUE(notice.startsWith(begins[0])) << notice.toStdString();
    // The counts and the line number are pulled out of the notice itself, so the manual is checked
    // against what the program actually reports.
    const QRegularExpressionMatch dt =
        QRegularExpression(QStringLiteral("Column 3 \\(DT\\): (\\d+) value\\(s\\), the first on line (\\d+)"))
            .match(notice);
    const QRegularExpressionMatch ild =
        QRegularExpression(QStringLiteral("Column 4 \\(ILD\\): (\\d+) value\\(s\\)")).match(notice);
    ASSERT_TRUE(dt.hasMatch() && ild.hasMatch()) << notice.toStdString();
    EXPECT_QUOTED(manual.quoted(QStringLiteral("{} in column 3 (DT), the first on line {}, and {} in column 4 (ILD)")),
              (QStringList{dt.captured(1), dt.captured(2), ild.captured(1)}));
    // The recorded messages are cleared, so the later isEmpty checks see only what Continue and
    // the typing raise.
    ui->clearRecords();

    // The assignments as the table gives them, and Continue.
    const QStringList columns = typeTheChaptersColumns(import);
    ASSERT_EQ(columns.size(), 7);
    import->ContinueButton->press();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    // Continue fills the well's top and bottom from the log; the manual must quote those two
    // depths.
    EXPECT_QUOTED(manual.quoted(QStringLiteral("the depths {} and {} in the Well column")),
              (QStringList{main->TextTop1->text(), main->TextBot1->text()}));

    // What the gamma ray reads in the cleanest sands and in the shales.
    std::vector<double> gr(static_cast<std::size_t>(rows));
    // Rows 1..rows go to indices 0..rows-1, and column 1 holds the gamma ray.
    for (std::int64_t r = 1; r <= rows; ++r)
        gr[std::size_t(r - 1)] = las.LASLogData(r, 1);
    const QStringList grReads = manual.quoted(
        QStringLiteral("the gamma ray reads a little above {} API in the cleanest sands and about {} API in the "
                       "shales"));
    ASSERT_EQ(grReads.size(), 2);
    // The 1st percentile stands for the cleanest sands and the 90th for the shales. The text says
    // "a little above", so the sand value must lie within 5 API above the quote; the shale value
    // must lie within 10% of it.
    const double cleanest = percentile(gr, 0.01), shales = percentile(gr, 0.9);
    EXPECT_GE(cleanest, ManualText::number(grReads[0]));
    EXPECT_LT(cleanest, ManualText::number(grReads[0]) + 5);
    EXPECT_NEAR(shales, ManualText::number(grReads[1]), 0.1 * ManualText::number(grReads[1]));

    // The first results on the starting values.
    const QStringList first = results(1, 4);
    // Cells 1 and 3 of the well column are Vshale and Water Saturation on the starting parameters.
    EXPECT_QUOTED(manual.quoted(QStringLiteral("not yet meaningful (Vshale {}, Water Saturation {})")),
              (QStringList{first[1], first[3]}));

    // The shale parameters and model the text gives.
    const QStringList grTyped =
        manual.quoted(QStringLiteral("type **{}** in Gamma Ray Clean and **{}** in Gamma Ray Shale"));
    ASSERT_EQ(grTyped.size(), 2);
    type(main->TextGRClean, grTyped[0]);
    type(main->TextGRShale, grTyped[1]);
    const QStringList model = manual.quoted(QStringLiteral("In the \"Shale Model\" box, choose **{...}**."));
    ASSERT_EQ(model.size(), 1);
    // A radio member is chosen by its caption matching the manual's model name; if several
    // matched, the last one would be selected, and -1 is left when none does.
    int chosen = -1;
    for (int i = 0; i < main->HMParaButton->count(); ++i)
        if (main->HMParaButton->member(i)->text() == model[0])
            chosen = i;
    ASSERT_GE(chosen, 0) << model[0].toStdString();
    main->HMParaButton->select(chosen);

    // The Rw the pre-analysis reads in the clean water sand, and the header's.
    main->RunPreJRWButton->press();
    const QStringList rwa = manual.quoted(
        QStringLiteral("(Rwa_D) in the clean water sand at about {} to {} ft settles at about {} ohm-m"));
    ASSERT_EQ(rwa.size(), 3);
    // The pre-analysis covers rows pre.first..pre.last, and its values are indexed from pre.first,
    // hence the r - pre.first offset.
    const auto &pre = LogAnalysisEngine::shared().preAnalysis();
    std::vector<double> sand;
    for (std::int64_t r = pre.first; r <= pre.last; ++r) {
        const double depth = las.LASLogData(r, 0);
        if (depth >= ManualText::number(rwa[0]) && depth <= ManualText::number(rwa[1]))
            sand.push_back(pre.values[LogAnalysisEngine::RwaD][std::size_t(r - pre.first)]);
    }
    // More than 20 samples inside the quoted depth window are required, so the median is not
    // resting on a few points.
    ASSERT_GT(sand.size(), 20u);
    // The median Rwa of the sand must lie within 5% of the value the text quotes.
    EXPECT_NEAR(median(sand), ManualText::number(rwa[2]), 0.05 * ManualText::number(rwa[2]));

    // The well's Rw, then interval 1.
    const QStringList rw =
        manual.quoted(QStringLiteral("type **{}** in **Water Resistivity, Rw** of the **Well** column"));
    ASSERT_EQ(rw.size(), 1);
    // The Rw the text says to type must be the header's Rw as the text quotes it, the header's
    // actual RW value, and within 10% of the median Rwa measured in the water sand.
    EXPECT_QUOTED(manual.quoted(QStringLiteral("The log's header gives Rw {} ohm-m")), QStringList{rw[0]});
    EXPECT_QUOTED(rw[0], lasHeaderValue("RW"));
    EXPECT_NEAR(ManualText::number(rw[0]), median(sand), 0.1 * ManualText::number(rw[0]));
    type(main->TextRW1, rw[0]);
    // Typing Rw alone refreshes the results; the four well cells are read back without any run
    // button being pressed.
    const QStringList well = results(1, 4);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("the Well column of the results now reads Net Pay {} ft, Vshale {}, "
                                               "Porosity {}, Water Saturation {}.")),
              well);
    const QStringList interval = manual.quoted(
        QStringLiteral("type **{}** in Interval Top, **{}** in Interval Bottom and **{}** in Water Resistivity, Rw"));
    ASSERT_EQ(interval.size(), 3);
    type(main->TextTop2, interval[0]);
    type(main->TextBot2, interval[1]);
    type(main->TextRW2, interval[2]);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("\"Interval 1\" column: Net Pay {} ft, Vshale {}, Porosity {}, "
                                               "Water Saturation {}, Permeability {} mD")),
              results(2, 5));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

    // The README gives the same first job with the same figures.
    EXPECT_QUOTED(readme.quoted(QStringLiteral("GR clean {} and shale {}, the {...} shale model and Rw {}, the well "
                                               "shows {} ft of net pay")),
              (QStringList{grTyped[0], grTyped[1], model[0], rw[0], well[0]}));
    const QStringList readmeColumns = readme.quoted(
        QStringLiteral("Depth {}, GR {}, SP {}, Sonic ∆T {}, Rt {}, rho-b {}, Neutron {}, and Continue"));
    EXPECT_QUOTED(readmeColumns, columns);

    // The results file's name, and the model saved.
    main->PlotJRWButton->press();
    JRWPlotWindow *plots = Windows::ref<JRWPlotWindow>();
    plots->ShowInterval->select(0);
    ui->clearRecords();
    // The scripted interaction records the save request along with its suggested file name, which
    // is what gets compared.
    plots->SaveDatatoCSVButton->press(); // the dialog is cancelled
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("The save dialog offers \"{...}\"")),
              QStringList{ui->saveRequests().front().suggestedName});
    // The main window is raised first because the toolbar belongs to it.
    main->showAndRaise();
    main->MainToolbar->press(QStringLiteral("SaveModel"));
    ChooseWells *picker = Windows::existing<ChooseWells>();
    ASSERT_TRUE(picker);
    const int last = picker->PropList1->rowCount() - 1;
    EXPECT_QUOTED(manual.quoted(QStringLiteral("its last row reads \"{...}\"")),
                  QStringList{picker->PropList1->cell(last, 2)});
    // The last row of the picker is checked in column 1, while its caption is read from column 2.
    picker->PropList1->setCellCheck(last, 1, true);
    picker->ContinueExport->press();
    // Export must give exactly one message, the confirmation the text quotes.
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("Sandrill confirms \"{...}\"")), ui->messages());
    EXPECT_EQ(failures, 0);
}

// Chapter 2 says which of the main window's buttons the hand-over shows, which
// come later and what hides one again: the program, step by step, beside it.
TEST_F(SandrillManual, ChapterTwoSaysWhenEachButtonOfTheAnalysisShows)
{
    // There are eight placeholders: [0..2] appear on hand-over, [3] with the first whole-zone Rw,
    // [4] with the first press of [5], [6] is hidden by loading or saving a model, and [7] brings
    // [6] back.
    const QStringList said = manual.quoted(QStringLiteral(
        "After a log has been handed over, **{...}** and **{...}** appear at the top and **{...}** at the bottom; "
        "**{...}** joins it with the first analysis that has a whole-zone Rw, and **{...}** with the first **{...}** "
        "(chapter 6). Loading or saving a model hides **{...}** again until the next **{...}**."));
    ASSERT_EQ(said.size(), 8);
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    QSet<QString> shown;
    // The captions of the buttons that came (or went) since the last look.
    auto changed = [&] {
        QSet<QString> now;
        for (const QPushButton *b : main->findChildren<QPushButton *>())
            if (b->isVisibleTo(main))
                now << b->text();
        QSet<QString> came = now - shown, went = shown - now;
        shown = now;
        return std::pair{came, went};
    };
    auto press = [&](const QString &caption) {
        // The first visible button with that caption is clicked; a hidden button with the same
        // caption is passed over, and a failure is recorded if none is found.
        for (QPushButton *b : main->findChildren<QPushButton *>())
            if (b->text() == caption && b->isVisibleTo(main))
                return b->click();
        ADD_FAILURE() << "no button " << caption.toStdString();
    };
    const QSet<QString> none;
    // This first call only records the starting set of buttons.
    changed();

    // The whole zone's Rw as the engineer types it.
    auto typeRw = [&](const QString &keys) {
        // The field is cleared by select-all and Backspace and then filled with key clicks. With
        // empty keys it is simply left empty, which is how the first run is made to have no
        // whole-zone Rw.
        main->TextRW1->setFocus();
        main->TextRW1->selectAll();
        QTest::keyClick(main->TextRW1, Qt::Key_Backspace);
        QTest::keyClicks(main->TextRW1, keys);
    };

    // Handed over with no whole-zone Rw: the first run stops.
    typeRw(QString());
    main->MainToolbar->press(QStringLiteral("LAS_Analysis"));
    ui->queueOpenFile(example("Ridgeback-12.las"));
    import->ImportLASButton->press();
    // Importing alone must show no new button.
    EXPECT_EQ(changed().first, none) << "an import alone shows nothing";
    ASSERT_EQ(typeTheChaptersColumns(import).size(), 7);
    import->ContinueButton->press();
    // Continue must show exactly the three buttons named first, no more and no fewer.
    EXPECT_EQ(changed().first, (QSet<QString>{said[0], said[1], said[2]}));

    typeRw(QStringLiteral("0.045"));
    // Typing the Rw must add only button [3].
    EXPECT_EQ(changed().first, QSet<QString>{said[3]});
    press(said[5]);
    EXPECT_EQ(changed().first, QSet<QString>{said[4]});

    main->showAndRaise();
    main->MainToolbar->press(QStringLiteral("SaveModel"));
    ChooseWells *picker = Windows::existing<ChooseWells>();
    ASSERT_TRUE(picker);
    picker->PropList1->setCellCheck(picker->PropList1->rowCount() - 1, 1, true);
    picker->ContinueExport->press();
    // Saving a model must hide only [6] and show nothing new.
    const auto [came, went] = changed();
    EXPECT_EQ(went, QSet<QString>{said[6]});
    EXPECT_EQ(came, none);
    // The text names the same button for bringing [4] up and for bringing [6] back, and this line
    // holds it to that.
    EXPECT_EQ(said[7], said[5]);
    press(said[7]);
    EXPECT_EQ(changed().first, QSet<QString>{said[6]});
    EXPECT_EQ(failures, 0);
}

TEST_F(SandrillManual, ThePressureExampleGivesWhatChapterEightQuotes)
{
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    main->MainToolbar->press(QStringLiteral("LogAnalysisRFT"));
    VXRFT_MDT *plot = Windows::ref<VXRFT_MDT>();
    plot->LoadDataButton->press();
    Windows::ref<PressureInputWindow>()->ImportExcelButton->press();
    ImportWindow *import = Windows::ref<ImportWindow>();
    // The workbook path is queued before OpenExcel, so the file dialog that the press raises is
    // answered with it.
    ui->queueOpenFile(example("Ridgeback-12 pressures.xlsx"));
    import->OpenExcel->press();
    const QStringList cells = manual.quoted(
        QStringLiteral("type the **Column Letter** **{}** for Depth and **{}** for Pressure, and **{}** as **Start "
                       "Row**"));
    ASSERT_EQ(cells.size(), 3);
    type(import->TextColumn, cells[0]);
    type(import->TextColumn1, cells[1]);
    type(import->TextRowStart, cells[2]);
    const QStringList info = manual.quoted(QStringLiteral("Type **{...}** in **Info:**"));
    ASSERT_EQ(info.size(), 1);
    type(import->TextWellName, info[0]);
    import->ReadButton->press();
    auto &rft = GlobalData_RFT;
    // PresDataPoints is taken as the last index, so adding one gives the count, and the loops
    // below read indices 0..points-1.
    const int points = int(rft.PresDataPoints) + 1;
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("Sandrill reads to the first empty depth and says \"{...}\" (counted "
                                               "from the start row: {} points)")),
              (QStringList{ui->messages().front(), QString::number(points)}));
    ui->clearRecords();
    import->ExitButton->press();

    // Each leg's gradient as the text gives it: the points of that leg lie on it.
    const QStringList gradients = manual.quoted(QStringLiteral("type the gradients {}, {} and {}"));
    ASSERT_EQ(gradients.size(), 3);
    auto slope = [&](double from, double to) {
        // This is a least-squares slope of pressure against depth over points within [from, to]:
        // (nΣdp − ΣdΣp)/(nΣd² − (Σd)²). For points (0,0) and (1,2) that is (4−2)/(2−1) = 2. A
        // window with no points gives 0/0, which is NaN and fails the comparison.
        double n = 0, sd = 0, sp = 0, sdd = 0, sdp = 0;
        for (int i = 0; i < points; ++i) {
            const double d = rft.DepthData(i), p = rft.PressData(i);
            if (d < from || d > to)
                continue;
            n += 1, sd += d, sp += p, sdd += d * d, sdp += d * p;
        }
        return (n * sdp - sd * sp) / (n * sdd - sd * sd);
    };
    // The gas, oil and water points of the example, and its deeper water sand.
    EXPECT_NEAR(slope(5470, 5559), ManualText::number(gradients[0]), 0.01);
    EXPECT_NEAR(slope(5561, 5649), ManualText::number(gradients[1]), 0.01);
    EXPECT_NEAR(slope(5651, 6200), ManualText::number(gradients[2]), 0.001);
    type(plot->TextGradGas, gradients[0]);
    type(plot->TextGradOil, gradients[1]);
    type(plot->TextGradWater, gradients[2]);

    // The water of that gradient is the log's formation water: its salinity,
    // at the log's temperature, gives the Rw of the log's header by the main
    // window's own estimate.
    const QStringList water = manual.quoted(
        QStringLiteral("**Water ppm** reads {}; with the log's bottom-hole temperature of {} ˚F, **Rw From Salinity** "
                       "in the main window gives {} ohm-m"));
    ASSERT_EQ(water.size(), 3);
    EXPECT_QUOTED(water[0], plot->TextWaterppm->text());
    EXPECT_QUOTED(water[1], lasHeaderValue("BHT"));
    EXPECT_QUOTED(water[2], lasHeaderValue("RW"));
    // The main window's salinity estimate, fed the plot's ppm and the header's BHT, must reproduce
    // the header's Rw exactly as text.
    type(main->TextNACL, plot->TextWaterppm->text());
    type(main->TextTemp, lasHeaderValue("BHT"));
    EXPECT_QUOTED(main->TextRwSalinity->text(), lasHeaderValue("RW"));

    // The points the drags start from and end on, and the contacts of the lines through them.
    const QStringList waterPoint = manual.quoted(QStringLiteral("drag to the deep water point at {} ft"));
    const QStringList oilPoint = manual.quoted(QStringLiteral("drag to the first oil point at {} ft"));
    ASSERT_EQ(waterPoint.size(), 1);
    ASSERT_EQ(oilPoint.size(), 1);
    auto pressureAt = [&](double depth) {
        // The match is exact on depth, so the depth parsed from the manual must equal a stored
        // depth exactly.
        for (int i = 0; i < points; ++i)
            if (rft.DepthData(i) == depth)
                return rft.PressData(i);
        ADD_FAILURE() << "no point at " << depth << " ft";
        return std::nan("");
    };
    // The gas line goes through the first pressure point, while the oil and water lines go through
    // the points the manual names.
    const double gasDepth = rft.DepthData(0), oilDepth = ManualText::number(oilPoint[0]),
                 waterDepth = ManualText::number(waterPoint[0]);
    const double gg = ManualText::number(gradients[0]), go = ManualText::number(gradients[1]),
                 gw = ManualText::number(gradients[2]);
    // Each contact is where two lines p = pᵢ + gᵢ(d − dᵢ) meet. For a gas line through (5500,
    // 2000) with slope 0.1 and an oil line through (5600, 2020) with slope 0.3: (2020 − 1680 −
    // 2000 + 550)/(0.1 − 0.3) = 5550, and both lines give 2005 there.
    const double gasOil =
        (pressureAt(oilDepth) - go * oilDepth - pressureAt(gasDepth) + gg * gasDepth) / (gg - go);
    const double oilWater =
        (pressureAt(waterDepth) - gw * waterDepth - pressureAt(oilDepth) + go * oilDepth) / (go - gw);
    const QStringList contacts = manual.quoted(QStringLiteral("the contacts come out near {} ft and {} ft"));
    ASSERT_EQ(contacts.size(), 2);
    // Both computed contacts must lie within 10 ft of the depths the text quotes.
    EXPECT_NEAR(gasOil, ManualText::number(contacts[0]), 10);
    EXPECT_NEAR(oilWater, ManualText::number(contacts[1]), 10);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    EXPECT_EQ(failures, 0);
}
