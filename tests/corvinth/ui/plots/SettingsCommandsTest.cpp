/*
 * Runs the main window's file commands against the figure that SettingsFixture builds: saving a
 * picture, page setup, printing, the info page and closing with a tools database set. The scripted
 * interaction answers the dialogs from queued replies and records the requests and messages. The
 * print tests install PrintingInteraction instead, which changes the page and sends the print to a
 * PDF file. The tests check that each command clears the selection, leaves NoCalc at 0, keeps the
 * screen's colours and scale, and writes or keeps the right files. Printed pages are rendered back
 * with pdftoppm when it is installed.
 */
#include "SettingsFixture.h"

#include "corvinth/core/settings/PageSettings.h"
#include "corvinth/ui/app/HelpWindow.h"
#include "corvinth/ui/plots/MenuBar1.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/Appearance.h"
#include "plotlib/ui/Legend.h"
#include "tests/support/FillingDisk.h"
#include "tests/support/UnreplaceableFile.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <tuple>

namespace corvinth {
namespace {

// Printing and page setup as an engineer answers them: the page setup turns
// the page to A5 landscape; the print dialog chooses a PDF file.
class PrintingInteraction : public ScriptedInteraction
{
public:
    // Records the layout the dialog is given, then sets A5 landscape with 10 mm margins before the
    // queued answer decides whether the dialog counts as accepted.
    bool pageSetup(QPrinter &printer) override
    {
        seenLayouts << printer.pageLayout();
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        return ScriptedInteraction::pageSetup(printer);
    }
    // Records the layout the print dialog is given and sends the output to a PDF file at pdfPath,
    // so an accepted print leaves a file to inspect.
    bool printDialog(QPrinter &printer) override
    {
        seenLayouts << printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return ScriptedInteraction::printDialog(printer);
    }
    QString pdfPath;
    // Holds one entry for each page setup or print dialog, in the order they were called.
    QList<QPageLayout> seenLayouts;
};

class SettingsCommandsTest : public SettingsFixture
{
protected:
    // Graph 0 and one trace of graph 1 are selected so the tests can check that each command
    // clears the selection; the fixed window size gives the figure the same size in every test.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        graph(0)->GraphSelected = true;
        graph(1)->Trace(0)->Selected = true;
        pw->resize(1110, 1045);
    }
    // True if any graph, or any trace of any graph, is still selected.
    bool anythingSelected() const
    {
        for (const auto &g : dut->Graphs()) {
            if (g->GraphSelected)
                return true;
            for (const auto &t : g->Traces())
                if (t->Selected)
                    return true;
        }
        return false;
    }
    // A temporary folder for the files the tests write.
    QTemporaryDir dir;
};

TEST_F(SettingsCommandsTest, PicturePathCancelledWritesNothingChosenWritesTheFigure)
{
    mw->menuBar1->FileSaveasPicture->trigger();
    // No file is queued, so the save dialog is treated as cancelled and its request is still
    // recorded.
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_EQ(ui->saveRequests()[0].suggestedName, "VX Interference Plot.png");
    EXPECT_EQ(ui->saveRequests()[0].caption, "Save Picture");
    EXPECT_TRUE(ui->saveRequests()[0].filter.contains("*.png"));
    EXPECT_EQ(ui->saveRequests()[0].prompt, "Select a filename and destination for picture");
    EXPECT_EQ(GlobalData_General.NoCalc, 0);
    EXPECT_FALSE(anythingSelected()); // cleared also when cancelled
    // A cancelled save leaves the folder empty.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const QString path = dir.filePath("plots.png");
    ui->queueSaveFile(path);
    mw->_FileSaveasPicture_Action();
    EXPECT_EQ(GlobalData_General.NoCalc, 0);
    QImage png(path);
    ASSERT_FALSE(png.isNull());
    // With a scaling factor of 1 the picture has the figure's size in pixels.
    EXPECT_EQ(png.size(), QSize(dut->width(), dut->height())); // scale factor 1 here
    EXPECT_EQ(dut->ScalingFactor, 1.0f);
    // The figure's grey background fills the corners, the white plot boxes the middle.
    EXPECT_EQ(png.pixel(3, 3) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(SettingsCommandsTest, AFailedPictureWriteIsReportedAndKeepsTheOldFile)
{
    const QString path = dir.filePath("plots.png");
    {
        // Known content is written first, so the test can check that none of the failed writes
        // replaced it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The first failure comes from a target in a folder that accepts no files.
    ui->queueSaveFile(fileInAFolderThatTakesNone(QStringLiteral("plots.png")));
    mw->_FileSaveasPicture_Action();
    // A figure squeezed to nothing gives no picture: the old file stays.
    dut->resize(0, 0);
    ui->queueSaveFile(path);
    mw->_FileSaveasPicture_Action();
    // One message is shown for each failure, and both share the prefix.
    ASSERT_EQ(ui->messages().size(), 2);
    for (const QString &m : ui->messages())
        EXPECT_TRUE(m.startsWith("The picture could not be saved: ")) << m.toStdString();
    EXPECT_EQ(GlobalData_General.NoCalc, 0);

    // A disk that fills as the picture is written is told as full.
    dut->resize(400, 300);
    ui->clearRecords();
    ui->queueSaveFile(path);
    {
        // The disk fills only while this block runs; the next test sees a normal disk again.
        FillingDisk disk(10);
        mw->_FileSaveasPicture_Action();
    }
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("The picture could not be saved: No space left on device")});
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // After all three failures the file still holds its first content.
    EXPECT_EQ(old.readAll(), "old");
}

TEST_F(SettingsCommandsTest, PageSetupKeepsItsSettingsForTheNextSetupAndThePrint)
{
    // The installed interaction owns the object; this raw pointer is kept so the test can queue
    // answers and read the recorded layouts.
    auto *printing = new PrintingInteraction;
    Interaction::install(std::unique_ptr<Interaction>(printing));
    printing->queuePageSetup(false);
    mw->menuBar1->FilePageSetup->trigger();
    // A cancelled page setup keeps nothing, so the setting stays empty.
    EXPECT_TRUE(GlobalData_Plots.PageSetup.isEmpty()); // cancelled: nothing kept

    printing->queuePageSetup(true);
    mw->_FilePageSetup_Action();
    // The accepted setup is stored as text, and fromText reads it back.
    const PageSettings kept = PageSettings::fromText(GlobalData_Plots.PageSetup);
    EXPECT_EQ(kept.layout.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(kept.layout.orientation(), QPageLayout::Landscape);

    printing->queuePageSetup(false);
    mw->_FilePageSetup_Action();
    printing->queuePrint(false);
    mw->_FilePrintPlots_Action();
    // There are four layouts: three page setups and one print. Entries 2 and 3 come after the kept
    // setup, so they show it is offered to both the next setup and the print.
    ASSERT_EQ(printing->seenLayouts.size(), 4);
    for (int i : {2, 3}) {
        EXPECT_EQ(printing->seenLayouts[i].pageSize().id(), QPageSize::A5) << i;
        EXPECT_EQ(printing->seenLayouts[i].orientation(), QPageLayout::Landscape) << i;
    }
    // The cancelled third setup leaves the stored text unchanged.
    EXPECT_EQ(GlobalData_Plots.PageSetup, kept.toText());
}

TEST_F(SettingsCommandsTest, CancelledPrintLeavesColoursButNotTheSelection)
{
    dut->setBackGroundColor(0x123456);
    ui->queuePrint(false);
    mw->menuBar1->FilePrintPlots->trigger();
    // printRequests counts print dialogs, so the menu action must open exactly one.
    EXPECT_EQ(ui->printRequests(), 1);
    EXPECT_EQ(dut->BackGroundColor(), 0x123456u);
    // A cancelled print still clears the selection.
    EXPECT_FALSE(anythingSelected());
    EXPECT_EQ(GlobalData_General.NoCalc, 0);
}

TEST_F(SettingsCommandsTest, PrintDrawsTheFigureOnOnePageAtThePrintersResolution)
{
    auto *printing = new PrintingInteraction;
    Interaction::install(std::unique_ptr<Interaction>(printing));
    printing->pdfPath = dir.filePath("plots.pdf");
    dut->setBackGroundColor(0x123456);
    dut->setFrameColor(0x654321);
    // Titles and legends give the printed page text to check for.
    for (int k = 0; k < 4; ++k) {
        graph(k)->Title = QStringLiteral("Plot %1").arg(k);
        graph(k)->setShowLegend(true);
    }
    printing->queuePrint(true);
    mw->_FilePrintPlots_Action();
    EXPECT_EQ(dut->BackGroundColor(), 0x123456u);
    EXPECT_EQ(dut->FrameColor(), 0x654321u);
    EXPECT_EQ(dut->ScalingFactor, 1.0f);
    EXPECT_EQ(GlobalData_General.NoCalc, 0);
    // Drawn at 600 dpi: the figure, wider than the page is high, takes the
    // printable width in pixels and keeps its on-screen ratio.
    ASSERT_EQ(printing->seenLayouts.size(), 1);
    // The printable area in pixels at 600 dpi.
    const QRect printable = printing->seenLayouts[0].paintRectPixels(600);
    EXPECT_NEAR(dut->lastPictureSize().width(), printable.width(), 2);
    // The height follows the on-screen ratio of 681 to 1070. For example, a printable width of
    // 3000 gives a height of about 1909.
    EXPECT_NEAR(dut->lastPictureSize().height(), printable.width() * 681.0 / 1070.0, 2);
    ASSERT_TRUE(QFile::exists(printing->pdfPath));

    // Rendered back, the page holds one figure with legible text.
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // Without pdftoppm the rendering checks are skipped; the checks above have already run.
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm not installed";
    const QString stem = dir.filePath("page");
    // The PDF is rendered at 100 dpi into the single file stem.png.
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-png", "-r", "100", "-singlefile", printing->pdfPath, stem}), 0);
    QImage page(stem + ".png");
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    // Every second pixel in each direction is sampled, so about a quarter of the dark pixels are
    // counted; a pixel counts as dark when its grey level is below 100.
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 100;
    EXPECT_GT(dark, 200); // traces, frames and texts
    // When VARNEX_KEEP_PRINT is set, the rendered page is copied there so it can be looked at.
    if (qEnvironmentVariableIsSet("VARNEX_KEEP_PRINT"))
        QFile::copy(stem + ".png", qEnvironmentVariable("VARNEX_KEEP_PRINT"));
}

// The page is white in either appearance, so everything on it takes the
// light scheme's colours: the plot boxes print white and titles, labels and
// traces dark (a black series, drawn white on the dark screen, prints black).
// The screen keeps its own colours.
TEST_F(SettingsCommandsTest, PrintedPageTakesTheLightColoursInEitherAppearance)
{
    // The check is skipped before any setup is done when pdftoppm is missing.
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm not installed";
    // The destructor resets the appearance override on every exit, including a failed ASSERT, so
    // later tests follow the system appearance again.
    struct Follow
    {
        ~Follow() { Appearance::setOverride(std::nullopt); }
    } follow;
    for (int k = 0; k < 4; ++k) {
        graph(k)->Title = QStringLiteral("Plot %1").arg(k);
        graph(k)->XLabel = QStringLiteral("Days");
        graph(k)->setShowLegend(true);
        // All series are set to black, which the dark appearance shows as white (checked below).
        graph(k)->Trace(0)->LineColor = 0x000000;
        graph(k)->Trace(1)->LineColor = 0x000000;
    }
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Appearance::setOverride(dark);
        // SetColors applies the appearance that was just forced to the screen's figure.
        mw->SetColors();
        // Collects the screen colours so the test can check that printing puts them back.
        const auto screen = [&] {
            return std::tuple{dut->BackGroundColor(), graph(0)->BoxColor, graph(0)->TextColor, graph(0)->MinorGridColor,
                              graph(0)->Legend()->TextColor, graph(0)->Trace(0)->LineColor};
        };
        const auto before = screen();
        EXPECT_EQ(graph(0)->Trace(0)->LineColor, dark ? 0xFFFFFFu : 0x000000u);

        auto *printing = new PrintingInteraction;
        Interaction::install(std::unique_ptr<Interaction>(printing));
        printing->pdfPath = dir.filePath(dark ? "dark.pdf" : "light.pdf");
        printing->queuePrint(true);
        mw->_FilePrintPlots_Action();
        EXPECT_EQ(screen(), before);
        ASSERT_TRUE(QFile::exists(printing->pdfPath));
        ASSERT_EQ(printing->seenLayouts.size(), 1);
        if (qEnvironmentVariableIsSet("VARNEX_KEEP_PRINT"))
            QFile::copy(printing->pdfPath,
                        qEnvironmentVariable("VARNEX_KEEP_PRINT") + (dark ? "-dark.pdf" : "-light.pdf"));

        const QString stem = dir.filePath(dark ? "dark" : "light");
        ASSERT_EQ(QProcess::execute(pdftoppm, {"-png", "-r", "100", "-singlefile", printing->pdfPath, stem}), 0);
        const QImage page(stem + ".png");
        ASSERT_FALSE(page.isNull());
        // Graph 0's plot box on the rendered page (drawn at 600 per inch from
        // the printable area's corner).
        const QRect printable = printing->seenLayouts[0].paintRectPixels(100);
        // The box values are in 600-dpi page pixels, and s turns them into pixels of the 100-dpi
        // render. For example, a box left of 1200 becomes 200 from the printable area's left edge.
        const auto &b = graph(0)->BoxDimensions;
        const double s = 100.0 / 600.0;
        const QRect box(printable.left() + int(b[0] * s), printable.top() + int(b[1] * s), int(b[2] * s),
                        int(b[3] * s));
        // These guards make sure the box was found on the page and leaves room for a title above
        // it.
        ASSERT_GT(box.width(), 50);
        ASSERT_GT(box.top(), printable.top() + 10);
        // Counts the pixels with a grey level below 100 inside the rectangle, edges included.
        const auto darkIn = [&](const QRect &r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += qGray(page.pixel(x, y)) < 100;
            return n;
        };
        // The box is shrunk by 3 pixels on each side so its frame is not counted as the series.
        const QRect inside = box.adjusted(3, 3, -3, -3);
        // The title band runs from just below the top of the printable area to 4 pixels above the
        // box.
        const QRect titleBand(box.left(), printable.top() + 1, box.width(), box.top() - printable.top() - 4);
        EXPECT_GT(darkIn(titleBand), 20) << "the title prints dark";
        EXPECT_GT(darkIn(inside), 20) << "the black series prints black";
        // Fewer than a tenth of the pixels inside the box are dark, so the box background is
        // white.
        EXPECT_LT(darkIn(inside), inside.width() * inside.height() / 10) << "the plot box prints white";
    }
}

// The printed page is the screen's figure made larger as a whole: margins
// (which hold the texts), plot boxes and legends keep their proportions.
TEST_F(SettingsCommandsTest, PrintedPageKeepsTheProportionsOfTheScreen)
{
    for (int k = 0; k < 4; ++k) {
        graph(k)->Title = QStringLiteral("Plot %1").arg(k);
        graph(k)->XLabel = QStringLiteral("Days");
        graph(k)->YLabel = QStringLiteral("Oil Prod & Norm-Water Prod");
        graph(k)->setShowLegend(true);
    }
    // Painting once fills BoxDimensions with the layout at the screen's size.
    dut->grab(); // the screen's layout
    std::vector<std::vector<std::int64_t>> screen;
    for (int k = 0; k < 4; ++k)
        screen.push_back(graph(k)->BoxDimensions);
    const double screenWidth = dut->width();

    auto *printing = new PrintingInteraction;
    Interaction::install(std::unique_ptr<Interaction>(printing));
    printing->pdfPath = dir.filePath("proportions.pdf");
    printing->queuePrint(true);
    mw->_FilePrintPlots_Action();
    ASSERT_TRUE(QFile::exists(printing->pdfPath));
    // scale is the ratio of the printed picture's width to the figure's width on screen.
    const double scale = dut->lastPictureSize().width() / screenWidth;
    // A scale above 2 makes sure the print is really an enlargement.
    ASSERT_GT(scale, 2);
    for (int k = 0; k < 4; ++k) {
        const auto &printed = graph(k)->BoxDimensions;
        ASSERT_EQ(printed.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(double(printed[i]) / scale, double(screen[k][i]), 3.0) << "graph " << k << " value " << i;
    }
    // Printing leaves the scaling factor at 1.
    EXPECT_EQ(dut->ScalingFactor, 1.0f);
}

TEST_F(SettingsCommandsTest, InfoShowsTheAboutPage)
{
    mw->menuBar1->InfoMenu->trigger();
    // The info command sets the help window's index to 1 and shows that window.
    EXPECT_EQ(GlobalData_Main.HelpWindowIndex, 1);
    HelpWindow *help = Windows::existing<HelpWindow>();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
}

TEST_F(SettingsCommandsTest, ClosingNeverCreatesTheToolsDatabase)
{
    // The database object points at a file that does not exist yet; closing the window must not
    // create it.
    const QString path = dir.filePath("KVZ Tools Database.KVZdb");
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(path);
    mw->closeWindow();
    EXPECT_FALSE(QFile::exists(path));
    // The global database is reset so later tests do not see it.
    Global_dBase.VarnexHBQdb.reset();
}

} // namespace
} // namespace corvinth
