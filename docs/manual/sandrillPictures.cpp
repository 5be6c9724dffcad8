// The pictures of Sandrill's manual: the first chapter's job on the examples,
// done through the program's own windows, each window saved as it stands.

#include "ManualPictures.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/globals/RFTLinePoint.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/Varnex.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QFile>

using namespace sandrill;
using manual::Failed;
using manual::Session;

namespace {

template <class W>
W *shown()
{
    W *w = Windows::existing<W>();
    if (!w || !w->isVisible())
        throw Failed(std::string("a window did not open: ") + W::staticMetaObject.className());
    return w;
}

void typeInto(VTextField *field, const char *text) { field->setText(QString::fromLatin1(text)); }

void importAndAssign(Session &s, VXLogAnalysis *main)
{
    main->MainToolbar->press(QStringLiteral("LAS_Analysis"));
    LASImportWindow *import = shown<LASImportWindow>();
    s.ui->queueOpenFile(s.example(QStringLiteral("Ridgeback-12.las")));
    import->ImportLASButton->press();
    s.expectMessages({QStringLiteral("Some values in the data section are not numbers")});
    if (!(GlobalData_LAS.LASData(LASSlot::CurveCount) > 0))
        throw Failed("Ridgeback-12.las was not imported");
    // The columns of the example: depth, GR, SP, DT, ILD, RHOB, NPHI.
    typeInto(import->TextDepth, "0");
    typeInto(import->TextGR, "1");
    typeInto(import->TextSP, "2");
    typeInto(import->TextSon, "3");
    typeInto(import->TextRt, "4");
    typeInto(import->TextDens, "5");
    typeInto(import->TextNeut, "6");
    s.save(import, QStringLiteral("sandrill-import"));
    import->ContinueButton->press();
    s.expectMessages();
}

void analyse(Session &s, VXLogAnalysis *main)
{
    // The first chapter's steps: the gamma-ray shale model on the example's
    // clean and shale readings, the formation water's Rw for the well, and
    // interval 1 on the main sand, gas over oil.
    typeInto(main->TextGRClean, "22");
    typeInto(main->TextGRShale, "110");
    main->HMParaButton->select(8); // "Gamma Ray"
    typeInto(main->TextRW1, "0.045");
    typeInto(main->TextTop2, "5470");
    typeInto(main->TextBot2, "5598");
    typeInto(main->TextRW2, "0.045");
    s.expectMessages();
    s.save(main, QStringLiteral("sandrill-main"));

    // The interval typed last is the one the log plots show: back to the whole well.
    main->PlotLogButton->press();
    LogPlotWindow *logPlots = shown<LogPlotWindow>();
    logPlots->ShowInterval->select(0);
    s.save(logPlots, QStringLiteral("sandrill-logplots"));
    main->RunPreJRWButton->press();
    s.save(shown<PreJRWPlotWindow>(), QStringLiteral("sandrill-prejrw"));
    // Opened the first time, the results window draws its tracks when an
    // interval is chosen: the whole well here.
    main->PlotJRWButton->press();
    JRWPlotWindow *results = shown<JRWPlotWindow>();
    results->ShowInterval->select(0);
    s.save(results, QStringLiteral("sandrill-jrw"));
    s.expectMessages();
}

void saveAndListModel(Session &s, VXLogAnalysis *main)
{
    main->showAndRaise();
    main->MainToolbar->press(QStringLiteral("SaveModel"));
    ChooseWells *picker = shown<ChooseWells>();
    picker->PropList1->setCellCheck(picker->PropList1->rowCount() - 1, 1, true);
    picker->ContinueExport->press();
    s.expectMessages({QStringLiteral("Model successfully saved")});

    main->MainToolbar->press(QStringLiteral("LoadModel"));
    picker = shown<ChooseWells>();
    s.save(picker, QStringLiteral("sandrill-models"));
    picker->CancelWellsExport->press();
    s.expectMessages();
}

void pressures(Session &s, VXLogAnalysis *main)
{
    main->showAndRaise();
    main->MainToolbar->press(QStringLiteral("LogAnalysisRFT"));
    VXRFT_MDT *plot = shown<VXRFT_MDT>();
    plot->LoadDataButton->press();
    shown<PressureInputWindow>()->ImportExcelButton->press();
    ImportWindow *import = shown<ImportWindow>();
    s.ui->queueOpenFile(s.example(QStringLiteral("Ridgeback-12 pressures.xlsx")));
    import->OpenExcel->press();
    // Depth in column A, pressure in B, the points from row 5 on.
    typeInto(import->TextColumn, "A");
    typeInto(import->TextColumn1, "B");
    typeInto(import->TextRowStart, "5");
    typeInto(import->TextWellName, "Ridgeback-12");
    import->ReadButton->press();
    s.expectMessages({QStringLiteral("End of data at row")});
    import->ExitButton->press();
    s.expectMessages();
    if (GlobalData_RFT.PresDataPoints < 10)
        throw Failed("the example pressures were not read");

    // The three legs' gradients, each line from its leg's first point.
    typeInto(plot->TextGradGas, "0.085");
    typeInto(plot->TextGradOil, "0.32");
    typeInto(plot->TextGradWater, "0.4574");
    for (int line : {1, 2, 3})
        plot->AddLineBox(line)->setValue(true);
    auto &rft = GlobalData_RFT;
    const auto anchorAt = [&](auto &xs, auto &ys, double depth) {
        for (int i = 0; i <= rft.PresDataPoints; ++i) {
            if (rft.DepthData(i) >= depth) {
                xs(RFTLinePoint::Anchor) = rft.PressData(i);
                ys(RFTLinePoint::Anchor) = -rft.DepthData(i);
                return;
            }
        }
        throw Failed("no pressure point for a line");
    };
    anchorAt(rft.PlotXManualQ, rft.PlotYManualQ, 5470);
    anchorAt(rft.PlotXManualH, rft.PlotYManualH, 5560);
    anchorAt(rft.PlotXManualO, rft.PlotYManualO, 5650);
    // Typing a gradient again lays its line's far end from the new anchor.
    typeInto(plot->TextGradGas, "0.085");
    typeInto(plot->TextGradOil, "0.32");
    typeInto(plot->TextGradWater, "0.4574");
    plot->ButtonCalcGOC->press();
    plot->ButtonCalcOWC->press();
    s.expectMessages();
    s.save(plot, QStringLiteral("sandrill-pressure"));
}

} // namespace

int main(int argc, char **argv)
{
    return manual::run(argc, argv, Varnex::ShortVersion, [](Session &s) {
        // The program works in a folder of its own on a copy of the example database.
        s.workOnExampleDatabase(Varnex::DatabaseFileName);

        Varnex varnex;
        FailureGuard::run([&] { varnex.Event_Open(); });
        s.expectMessages();
        VXLogAnalysis *main = shown<VXLogAnalysis>();
        importAndAssign(s, main);
        analyse(s, main);
        saveAndListModel(s, main);
        pressures(s, main);
    });
}
