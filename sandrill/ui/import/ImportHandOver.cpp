#include "sandrill/ui/import/ImportHandOver.h"

#include "platform/core/FlagGuard.h"
#include "platform/ui/Interaction.h"
#include "platform/core/NumberText.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/ResultsGrid.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/core/import/CurveAssignment.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/mainwindow/ModelChoiceBoxes.h"
#include "sandrill/ui/mainwindow/PlotWindowLinks.h"
#include "sandrill/core/import/LoadedLog.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PlotPictures.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

#include <QLabel>

namespace sandrill {

namespace {

VXLogAnalysis *mainWindow() { return Windows::ref<VXLogAnalysis>(); }

// A main-window field's number into its slot; a number beyond the range of a
// double is none, and the slot keeps its value.
void copyTyped(double &slot, const QString &text)
{
    if (const auto typed = NumberText::typed(text))
        slot = *typed;
}

} // namespace

void ImportHandOver::prepareMainWindow()
{
    VXLogAnalysis *main = mainWindow();
    for (int k = 2; k <= 6; ++k)
        main->textBot(k)->setText(QString());
    for (int k = 2; k <= 6; ++k)
        main->textTop(k)->setText(QStringLiteral("0"));
    for (int k = 2; k <= 6; ++k)
        main->textRW(k)->setText(QString());

    auto &la = GlobalData_VX_LogAnalysis;
    GlobalData_LAS.LASData(LASSlot::ColumnsInUse) = 1;
    la.LA_RW.redim(static_cast<std::int64_t>(GlobalData_LAS.LASData(LASSlot::ColumnsInUse)));
    la.LA_RW.redim(6);

    ResultsGrid::reset(main->RunLogResultsListbox);
}

void ImportHandOver::setFieldAndLocation(const QString *field, const QString *location)
{
    VXLogAnalysis *main = mainWindow();
    if (field)
        main->TextFieldName->setText(*field);
    if (location)
        main->TextLocation->setText(*location);
}

void ImportHandOver::finishImport(LASImportWindow *window)
{
    const PlotPictures pictures;
    if (GlobalData_LAS.ClearData == 0)
        showLogPlotWindow();
    mainWindow()->TextWellName->setText(window->WellName->text());
    // A log plot window on screen shows the new log now, not the last well's
    // curves until it is next activated: a notice that follows the import
    // holds the focus meanwhile. The pre-analysis and results windows, their
    // tracks emptied, name the new well too.
    if (LogPlotWindow *plot = Windows::shown<LogPlotWindow>())
        plot->showLoadedLog();
    PlotWindowLinks::showWellName();
}

void ImportHandOver::paintLogPlotWindow()
{
    if (LogPlotWindow *plot = Windows::shown<LogPlotWindow>())
        WindowPaint::now(plot);
}

void ImportHandOver::resetSetIntervals()
{
    VXLogAnalysis *main = mainWindow();
    for (int k = 2; k <= 6; ++k) {
        if (GlobalData_VX_LogAnalysis.LA_Top(k) > 0) {
            main->textTop(k)->setText(QStringLiteral("0"));
            main->textBot(k)->setText(QString());
        }
    }
}

void ImportHandOver::showMainWindow()
{
    mainWindow()->showAndRaise();
}

void ImportHandOver::showLogPlotWindow()
{
    // A log plot window that opens while no depth is assigned closes itself;
    // a closed instance is left alone.
    LogPlotWindow *plot = Windows::ref<LogPlotWindow>();
    if (!plot->isClosed())
        plot->show();
}

void ImportHandOver::setLogPlotOptions(int index, bool assigned)
{
    // Reaching the plot window's options creates it when it is not open; one
    // that closes itself as it opens is left alone.
    LogPlotWindow *plot = Windows::ref<LogPlotWindow>();
    if (!plot->isClosed())
        plot->setCurveControl(index, assigned);
}

void ImportHandOver::setUnitLabels(VXLogAnalysis *main)
{
    // Sonic and density captions only where the log's own curve tells the
    // unit; the others keep what they show.
    auto &las = GlobalData_LAS;
    const double sonic = las.LASData(LASSlot::SonicColumn);
    if (LoadedLog::isAssignedColumn(sonic)) {
        if (const auto *d = CurveAssignment::sonicDefaults(las.LogUnits(static_cast<std::int64_t>(sonic)))) {
            main->LabelSh9->setText(d->caption);
            main->LabelSh10->setText(d->caption);
            main->LabelSh7->setText(d->caption);
        }
    }
    const double density = las.LASData(LASSlot::DensityColumn);
    if (LoadedLog::isAssignedColumn(density)) {
        const bool kg = CurveAssignment::densityInKgPerM3(static_cast<std::int64_t>(density));
        main->Labelrhow->setText(kg ? QStringLiteral("kg/m3") : QStringLiteral("g/cc"));
        main->Labelrhoma->setText(kg ? QStringLiteral("kg/m3") : QStringLiteral("g/cc"));
    }
    // The same test of the depth unit as the unit switch.
    if (LoadedLog::isMetricUnit(las.LogUnits(0))) {
        main->LabeKBElevft->setText(QStringLiteral("meter"));
        main->LabelTemp->setText(QStringLiteral("Interval temperature, ˚C"));
    } else {
        main->LabelTemp->setText(QStringLiteral("Interval temperature, ˚F"));
        main->LabeKBElevft->setText(QStringLiteral("feet"));
    }
}

void ImportHandOver::run(LASImportWindow *window)
{
    const PlotPictures pictures;
    auto &las = GlobalData_LAS;
    const CurveAssignment::Texts texts = {
        window->TextDepth->text(), window->TextGR->text(),   window->TextSP->text(),  window->TextDens->text(),
        window->TextNeut->text(),  window->TextSon->text(),  window->TextPoro->text(), window->TextRt->text(),
        window->TextRxo->text(),   window->TextPerm->text(),
    };
    switch (CurveAssignment::check(texts, LoadedLog::curveCount(), LoadedLog::rowCount())) {
    case CurveAssignment::Verdict::Ignore:
        return;
    case CurveAssignment::Verdict::Refuse:
        Interaction::instance().messageBox(CurveAssignment::refusalMessage());
        return;
    case CurveAssignment::Verdict::Proceed:
        break;
    }
    // A depth column of times or dates reads as missing on every row; the
    // analysis would have no depth to run over.
    if (!CurveAssignment::logHasDepth()) {
        Interaction::instance().messageBox(CurveAssignment::noDepthMessage());
        return;
    }

    VXLogAnalysis *main = mainWindow();
    CurveAssignment::store(texts);
    const VTextField *copied[] = {main->TextRwLog,     main->TextRwSalinity, main->TextSonWater, main->TextSonMatrix,
                                  main->TextrhoWater,  main->TextrhoMatrix,  main->TextSWext};
    for (int i = 0; i < 7; ++i)
        copyTyped(las.LASData(LASSlot::RwFromLogs + i), copied[i]->text().trimmed());

    {
        // The handlers store these values without refreshing or running.
        FlagGuard noSim(las.NoSIM, -11);
        const double sonic = las.LASData(LASSlot::SonicColumn);
        if (LoadedLog::isAssignedColumn(sonic)) {
            if (const auto *d = CurveAssignment::sonicDefaults(las.LogUnits(static_cast<std::int64_t>(sonic)))) {
                main->TextSonWater->setText(d->water);
                main->TextSonMatrix->setText(d->matrix);
                main->TextSonShale->setText(d->shale);
            }
        }
        const double density = las.LASData(LASSlot::DensityColumn);
        if (LoadedLog::isAssignedColumn(density)) {
            const bool kg = CurveAssignment::densityInKgPerM3(static_cast<std::int64_t>(density));
            main->TextrhoWater->setText(kg ? QStringLiteral("1000") : QStringLiteral("1.0"));
            main->TextrhoMatrix->setText(kg ? QStringLiteral("2650") : QStringLiteral("2.65"));
        }
        setUnitLabels(main);
        las.NoSIM = 0;
    }

    const double top1 = NumberText::typed(main->TextTop1->text()).value_or(GlobalData_VX_LogAnalysis.LA_Top(1));
    if (top1 != 0) {
        las.LASData(LASSlot::topDepth(1)) = top1;
        copyTyped(las.LASData(LASSlot::bottomDepth(1)), main->TextBot1->text());
    } else {
        las.LASData(LASSlot::topDepth(1)) = las.LASData(LASSlot::FirstDepth);
        las.LASData(LASSlot::bottomDepth(1)) = las.LASData(LASSlot::LastDepth);
    }
    copyTyped(las.LASData(LASSlot::rw(1)), main->TextRW1->text());
    for (int k = 2; k <= 6; ++k) {
        copyTyped(las.LASData(LASSlot::topDepth(k)), main->textTop(k)->text());
        copyTyped(las.LASData(LASSlot::bottomDepth(k)), main->textBot(k)->text());
        copyTyped(las.LASData(LASSlot::rw(k)), main->textRW(k)->text());
    }

    main->TextTop1->setText(NumberText::str(las.LASData(LASSlot::FirstDepth)));
    main->TextBot1->setText(NumberText::str(las.LASData(LASSlot::LastDepth)));
    main->TextWellName->setText(window->WellName->text());

    VTextField *display[] = {main->TextDepth, main->TextGR,   main->TextSP, main->TextDens, main->TextNeut,
                             main->TextSon,   main->TextPoro, main->TextRt, main->TextRxo,  main->TextPerm};
    for (int i = 0; i < CurveAssignment::FieldCount; ++i)
        display[i]->setText(texts[static_cast<std::size_t>(i)]);

    main->PlotLogButton->setVisible(true);
    main->RunPreJRWButton->setVisible(true);
    main->RunJRWButton->setVisible(true);

    window->hide();
    main->showAndRaise();
    // On screen before the log plots and the run keep the event loop busy.
    WindowPaint::now(main);

    // Options by curve, in index order (the neutron row settles the choices
    // it shares with the density row). The log plot window opens and gets its
    // boxes set with its tracks built once, not once per box.
    LogPlotWindow::withOnePlot([&] {
        for (int index = LASSlot::GRColumn; index <= LASSlot::NmrPermColumn; ++index) {
            const bool assigned = LoadedLog::isAssignedColumn(las.LASData(index));
            setLogPlotOptions(index, assigned);
            for (const int member : CurveAssignment::modelChoicesFor(index))
                main->HMParaButton->setMemberEnabled(member, assigned);
        }
        // A log plot window this opened is on screen, painted, before its
        // tracks are drawn and the run goes on; the tracks follow the run.
        // On screen, they are drawn for the new assignments also where every
        // box kept its value (a second log with the same curves), which no
        // box's own action would do; a hidden window draws them when shown.
        if (LogPlotWindow *plot = Windows::shown<LogPlotWindow>()) {
            plot->LogPlots();
            WindowPaint::now(plot);
        }
    });
    // A model the new curves do not allow gives way to one they do, so the
    // first run computes.
    ModelChoiceBoxes::chooseEnabled(main);

    // The pre-analysis is the log's own, whatever the run makes of it: an
    // open pre-analysis window shows the log handed over, as its export
    // writes it, before the run (which may stop) begins.
    if (PreJRWPlotWindow *pre = Windows::shown<PreJRWPlotWindow>())
        pre->drawHandedOver();

    GlobalData_VX_LogAnalysis.MainRun = -1;
    main->run_LogAnalysis();

    if (las.ClearData == 1) {
        showLogPlotWindow();
        las.ClearData = 0;
    }
}

} // namespace sandrill
