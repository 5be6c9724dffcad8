/*
 * Drives the pressure import window through its widgets and the scripted `ui`, checking what
 * reaches GlobalData_RFT, the list box and the other windows. Each test links a workbook by
 * queuing a file for the open dialog and pressing OpenExcel. It then fills the column and row
 * fields and presses ReadButton. Refused reads are checked against points planted beforehand, so a
 * refusal is seen to leave them untouched. The unit tests follow the metric flag from the popup to
 * the labels and default fluid values of the linked windows, and back again.
 */
#include "tests/sandrill/support/PlotWindowTestBase.h"

#include "platform/core/NumberText.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VListBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QGroupBox>
#include <QLabel>

using namespace sandrill;

namespace {

// Path of a workbook in the pressure folder of the test data; the prefix already ends in a slash,
// so name is just the file name.
QString fixture(const char *name) { return QStringLiteral(VARNEX_TEST_DATA_DIR "/pressure/") + QLatin1String(name); }

class ImportWindowTest : public PlotWindowTestBase
{
protected:
    // The file is queued before the press because OpenExcel takes its answer from the queue while
    // it runs; with nothing queued the press acts as a cancel, as the first link test shows.
    ImportWindow *linked(const char *name)
    {
        ImportWindow *w = Windows::ref<ImportWindow>();
        ui->queueOpenFile(fixture(name));
        w->OpenExcel->press();
        return w;
    }
    // Fills the depth and pressure columns and the first and last rows as typed text; an empty end
    // leaves the last row open, and the read then goes on to the end of the data.
    static void ask(ImportWindow *w, const char *depth, const char *pressure, const char *start, const char *end)
    {
        w->TextColumn->setText(QString::fromLatin1(depth));
        w->TextColumn1->setText(QString::fromLatin1(pressure));
        w->TextRowStart->setText(QString::fromLatin1(start));
        w->TextRowEnd->setText(QString::fromLatin1(end));
    }
    // Points already loaded, which a refused read must leave alone.
    static void earlierPoints()
    {
        auto &rft = GlobalData_RFT;
        rft.DepthData(0) = 1;
        rft.PressData(0) = 2;
        rft.DepthData(1) = 3;
        rft.PressData(1) = 4;
        // PresDataPoints holds the index of the last point, so 1 means the two pairs (1, 2) and
        // (3, 4); the refusal tests check DepthData(0) and PressData(1) against these.
        rft.PresDataPoints = 1;
    }
};

} // namespace

TEST_F(ImportWindowTest, LinkOpensAWorkbookAndRefusesOthers)
{
    // Before any link the Excel group is disabled, while the row fields already take input.
    ImportWindow *w = Windows::ref<ImportWindow>();
    EXPECT_FALSE(w->ExcelBox->isEnabled());
    EXPECT_TRUE(w->TextRowEnd->isEnabled());

    // Cancelled: nothing changes.
    w->OpenExcel->press();
    EXPECT_TRUE(w->OpenExcel->isEnabled());

    // A legacy or broken file is refused with a clear message.
    ui->queueOpenFile(QStringLiteral(VARNEX_TEST_DATA_DIR "/import/not_a_workbook.xlsx"));
    w->OpenExcel->press();
    // Exactly one message; the link stays empty and the group stays disabled.
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_FALSE(w->ExcelBox->isEnabled());
    EXPECT_TRUE(w->linkedWorkbook().isEmpty());

    ui->queueOpenFile(fixture("pressure_basic.xlsx"));
    w->OpenExcel->press();
    // A good workbook enables the group and disables OpenExcel.
    EXPECT_TRUE(w->ExcelBox->isEnabled());
    EXPECT_FALSE(w->OpenExcel->isEnabled());
    EXPECT_EQ(ui->openRequests().last().filter, QStringLiteral("xls (*.xls *.xlsx *.xlsm)"));
}

TEST_F(ImportWindowTest, ReadsListsAndHandsOverThePoints)
{
    ImportWindow *w = linked("pressure_basic.xlsx");
    ask(w, "B", "D", "5", "");
    w->ReadButton->press();
    // With no last row given, the read stops where the data ends and reports where; the message
    // must not come up while a PleaseWait window is open.
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("End of data at row 21")});
    EXPECT_FALSE(ui->windowsAtMessages().value(0).contains(QStringLiteral("sandrill::PleaseWait")));
    auto &rft = GlobalData_RFT;
    // 19 is the last index, so 20 points, matching the 20 list box rows; the depths step by 10
    // from 5000, so DepthData(6) is 5060 and grid row 20 shows 5190.
    EXPECT_EQ(rft.PresDataPoints, 19);
    EXPECT_EQ(rft.DepthData(6), 5060);
    EXPECT_EQ(rft.PressData(5), -20);
    EXPECT_EQ(rft.SuccessfulLoad, 0);
    EXPECT_EQ(w->DataListbox->rowCount(), 20);
    EXPECT_EQ(w->DataListbox->cell(0, 0), QStringLiteral("5000"));
    EXPECT_EQ(w->DataListbox->cell(1, 1), QStringLiteral("2004.5"));
    EXPECT_EQ(w->TextWellName->text(), QStringLiteral("Pressure-Depth"));

    // Continue: grid, lines hidden and reset, the plot shown and drawn.
    VXRFT_MDT *plot = Windows::ref<VXRFT_MDT>();
    // Lines set before Continue, which the press must clear.
    rft.LineSlopeH = 1;
    rft.AddedLine = 1;
    w->ExitButton->press();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(rft.LineSlopeH, 0);
    EXPECT_EQ(rft.AddedLine, 0);
    EXPECT_EQ(plot->TextWellName->text(), QStringLiteral("Pressure-Depth"));
    EXPECT_EQ(Windows::ref<VXLogAnalysis>()->TextWellName->text(), QStringLiteral("Pressure-Depth"));
    PropertyList2 *grid = Windows::ref<PressureInputWindow>()->PropList;
    EXPECT_EQ(grid->rowCount(), 21); // heading + 20, no blank row
    EXPECT_EQ(grid->cell(20, 0), QStringLiteral("5190"));
    // One trace, the points, holding all 20 of them.
    EXPECT_EQ(plot->mGraph->TraceCount(), 1);
    EXPECT_EQ(plot->mGraph->Trace(0)->x.size(), 20);

    // The next tick lays a line through the new points.
    plot->AddLineBox(1)->setValue(true);
    // Ticking the first line box anchors the line at the first depth, 5000, plotted as -5000
    // because depths are drawn as negative values.
    EXPECT_EQ(rft.PlotXManualQ(RFTLinePoint::Anchor), 2000);
    EXPECT_EQ(rft.PlotYManualQ(RFTLinePoint::Anchor), -5000);
    EXPECT_EQ(failures, 0);
}

TEST_F(ImportWindowTest, TheActiveTabIsRead)
{
    ImportWindow *w = linked("pressure_second_tab.xlsx");
    // Lower-case column letters are accepted; rows 1 to 3 give three points (last index 2), taken
    // from the sheet that is active in the workbook.
    ask(w, "a", "b", "1", "3");
    w->ReadButton->press();
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(GlobalData_RFT.PresDataPoints, 2);
    EXPECT_EQ(GlobalData_RFT.DepthData(2), 1700);
}

TEST_F(ImportWindowTest, RefusedReadsKeepThePointsLoadedBefore)
{
    struct Case
    {
        const char *file;
        const char *depth, *pressure, *start, *end;
        const char *message;
    } cases[] = {
        {"pressure_basic.xlsx", "", "D", "5", "", "Enter all depth and pressure"},
        {"pressure_basic.xlsx", "B2", "D", "5", "", "\"B2\" is not a column"},
        {"pressure_basic.xlsx", "B", "D", "", "", "The start row must be"},
        {"pressure_basic.xlsx", "B", "D", "9", "7", "The end row (7) is before the start row (9)."},
        {"pressure_too_many.xlsx", "A", "B", "1", "", "The sheet holds more than 5001 points"},
    };
    // Globals and windows are reset for each case, so no link, point or message carries over from
    // the case before; `before` is taken first, so only this case's message is counted.
    for (const Case &c : cases) {
        GlobalData::resetAll();
        Windows::closeAll();
        const int before = static_cast<int>(ui->messages().size());
        earlierPoints();
        ImportWindow *w = linked(c.file);
        // A planted row shows that a refused read leaves the list box as it was.
        w->DataListbox->addRow(QStringList{QStringLiteral("kept"), QString()});
        ask(w, c.depth, c.pressure, c.start, c.end);
        w->ReadButton->press();
        ASSERT_EQ(ui->messages().size(), before + 1) << c.message;
        EXPECT_TRUE(ui->messages().last().startsWith(QString::fromLatin1(c.message))) << c.message;
        // The refusal is not shown under a busy notice that stays up behind it.
        EXPECT_FALSE(ui->windowsAtMessages().last().contains(QStringLiteral("sandrill::PleaseWait")))
            << c.message << ": " << ui->windowsAtMessages().last().join(QLatin1Char(' ')).toStdString();
        // The planted points are still there: two of them (last index 1), with the first depth and
        // the last pressure unchanged.
        EXPECT_EQ(GlobalData_RFT.PresDataPoints, 1) << c.message;
        EXPECT_EQ(GlobalData_RFT.DepthData(0), 1) << c.message;
        EXPECT_EQ(GlobalData_RFT.PressData(1), 4) << c.message;
        EXPECT_EQ(w->DataListbox->cell(0, 0), QStringLiteral("kept"));
        EXPECT_EQ(failures, 0);
    }

    // Reading before any link.
    GlobalData::resetAll();
    Windows::closeAll();
    // Without a linked workbook, the read is refused with its own message.
    ImportWindow *w = Windows::ref<ImportWindow>();
    ask(w, "B", "D", "5", "");
    w->ReadButton->press();
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Link to an Excel file!"));
}

TEST_F(ImportWindowTest, UnitChoiceBothWays)
{
    VXRFT_MDT *plot = Windows::ref<VXRFT_MDT>();
    ImportWindow *w = Windows::ref<ImportWindow>();
    // Index 1 of the popup is Metric. Choosing it sets the shared flag, and the windows checked
    // below follow: their labels, the main window's popup and the plot's gradient unit.
    w->Popup_Units->setListIndex(1);
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 1.0);
    EXPECT_EQ(w->LabelUnits->text(), QStringLiteral("Depth in meters; Pressure in kPa"));
    EXPECT_EQ(Windows::ref<PressureInputWindow>()->LabelUnits->text(), QStringLiteral("Depth in meters; Pressure in kPa"));
    EXPECT_EQ(Windows::ref<VXLogAnalysis>()->Popup_Units->listIndex(), 1);
    EXPECT_EQ(plot->Labelpsift->text(), QStringLiteral("kPa/m"));
    // The metric defaults, with their fluid properties (never psi/ft read as kPa/m).
    EXPECT_EQ(plot->TextGradWater->text(), QStringLiteral("10"));
    EXPECT_EQ(plot->TextWaterGrad->text(), QStringLiteral("1.021"));
    EXPECT_EQ(plot->TextWaterppm->text(), QStringLiteral("30935"));

    // Index 0, Oilfield, brings back psi/ft and the oilfield defaults.
    w->Popup_Units->setListIndex(0);
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 0.0);
    EXPECT_EQ(w->LabelUnits->text(), QStringLiteral("Depth in feet; Pressure in psi"));
    EXPECT_EQ(plot->Labelpsift2->text(), QStringLiteral("psi/ft"));
    EXPECT_EQ(plot->TextGradWater->text(), QStringLiteral("0.45"));
    EXPECT_EQ(plot->TextWaterppm->text(), QStringLiteral("56678"));
}

TEST_F(ImportWindowTest, NameDropsAPastedLineEnd)
{
    ImportWindow *w = Windows::ref<ImportWindow>();
    // A pasted line end is stripped before the name reaches the global well name.
    w->TextWellName->setText(QStringLiteral("Well 7\r\n"));
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_WellName, QStringLiteral("Well 7"));
}

TEST_F(ImportWindowTest, OpensShowingTheUnitsInForce)
{
    PressureInputWindow *input = Windows::ref<PressureInputWindow>();
    ImportWindow *w = Windows::ref<ImportWindow>();
    // The flag set elsewhere (a metric log) while the window is hidden, and back.
    for (double flag : {1.0, 0.0, 1.0}) {
        w->hide();
        GlobalData_Conv.Oilfield_Metric_Flag = flag;
        input->showAndRaise();
        input->ImportExcelButton->press();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Popup_Units->listIndex(), flag != 0 ? 1 : 0) << flag;
        EXPECT_EQ(w->Popup_Units->currentText(), flag != 0 ? QStringLiteral("Metric") : QStringLiteral("Oilfield"));
        EXPECT_EQ(w->LabelUnits->text(), flag != 0 ? QStringLiteral("Depth in meters; Pressure in kPa")
                                                   : QStringLiteral("Depth in feet; Pressure in psi"));
        EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, flag); // shown, not changed
    }
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(failures, 0);
}

TEST_F(ImportWindowTest, TextsAndColumnsTheSheetCannotHoldKeepThePoints)
{
    struct Case
    {
        const char *file, *depth, *pressure, *start, *end;
        const char *message;
    } cases[] = {
        {"pressure_basic.xlsx", "XFE", "D", "5", "", "\"XFE\" is not a column of a sheet"},
        {"pressure_basic.xlsx", "B", "ZZZ", "5", "", "\"ZZZ\" is not a column of a sheet"},
        {"pressure_text_cells.xlsx", "A", "B", "1", "", "The depth cell A3 (row 3 of the sheet) holds \"5,150.5\""},
        {"pressure_text_cells.xlsx", "A", "B", "4", "", "The pressure cell B4 (row 4 of the sheet) holds \"2 250"},
    };
    // XFE lies one past XFD, the last column an xlsx sheet can hold, and ZZZ lies further still.
    // The text-cell cases hold numbers written with a thousands comma or space; the read refuses
    // them and names the cell and its sheet row.
    for (const Case &c : cases) {
        GlobalData::resetAll();
        Windows::closeAll();
        earlierPoints();
        ImportWindow *w = linked(c.file);
        w->DataListbox->addRow(QStringList{QStringLiteral("kept"), QString()});
        ask(w, c.depth, c.pressure, c.start, c.end);
        // Counted after linking and typing, so only the read's own message is compared.
        const auto before = ui->messages().size();
        w->ReadButton->press();
        ASSERT_EQ(ui->messages().size(), before + 1) << c.message;
        EXPECT_TRUE(ui->messages().last().startsWith(QString::fromLatin1(c.message)))
            << ui->messages().last().toStdString();
        EXPECT_EQ(GlobalData_RFT.PresDataPoints, 1) << c.message;
        EXPECT_EQ(GlobalData_RFT.DepthData(0), 1) << c.message;
        EXPECT_EQ(GlobalData_RFT.PressData(1), 4) << c.message;
        // One row only: the planted one, with nothing added.
        EXPECT_EQ(w->DataListbox->rowCount(), 1) << c.message;
        EXPECT_EQ(w->DataListbox->cell(0, 0), QStringLiteral("kept"));
    }
    EXPECT_EQ(failures, 0);
}
