/*
 * Runs the point-entry window: a two-column grid whose heading row carries tag 0 and whose point
 * rows carry tag 1, fed by cell edits that PressurePointEntry stores into GlobalData_RFT. Opening
 * the window clears the grid to one blank row, while fillGridFromPoints rebuilds it from the
 * arrays after a database load. The Return button checks the points and ticks the pressure
 * window's line boxes while Wait_to_Plot is 1, so no box handler redraws, then hands over with a
 * single replot. The other buttons open the workbook import, the database load or a capture of the
 * window.
 */
#include "sandrill/ui/pressure/PressureInputWindow.h"

#include "platform/core/FlagGuard.h"
#include "platform/core/Handlers.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_RFT.h"
#include "sandrill/core/pressure/PressurePointEntry.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureModels.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QLabel>

namespace sandrill {

namespace {

// Centred bold caption in the design font; Appearance keeps its text colour at the designed black.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(DesignFont::font(12, true));
    Appearance::keepDesignedColor(l, QPalette::WindowText, Qt::black);
    l->setGeometry(geometry);
    return l;
}

// Bold push button at its design geometry; the constructor wires its Action after every control
// exists.
VPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *b = new VPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(DesignFont::font(12, true));
    b->setGeometry(geometry);
    return b;
}

} // namespace

// Builds the controls at fixed design coordinates and connects the handlers last; the units
// caption starts with the oilfield text until a showing sets it from the flag.
PressureInputWindow::PressureInputWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("PressureInputWindow"));
    setWindowTitle(QStringLiteral("  Pressure-Depth Data Input"));
    setHasCloseBox(false);
    setDesignSize(DesignWidth, DesignHeight);
    setResizable(false);
    setFont(DesignFont::font(12, false));

    LabelDepth = label(this, "LabelDepth", QStringLiteral("Depth"), QRect(23, 30, 79, 20));
    LabelPress = label(this, "LabelPress", QStringLiteral("Pressure"), QRect(102, 30, 79, 20));
    PropList = new PropertyList2(this);
    PropList->setObjectName(QStringLiteral("PropList"));
    PropList->setGeometry(23, 52, 158, 415);
    PropList->setColumnCount(2);
    PropList->setColumnWidthsPercent({50, 50});
    PropList->setShowGrid(true);
    PropList->setFont(DesignFont::font(12, false));
    PropList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PropList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ImportExcelButton = button(this, "ImportExcelButton", QStringLiteral("Excel Import"), QRect(208, 52, 90, 22));
    LoadButton = button(this, "LoadButton", QStringLiteral("Load VX dB Data"), QRect(193, 104, 119, 22));
    ButtonSaveImage = button(this, "ButtonSaveImage", QStringLiteral("Capture Screen"), QRect(198, 342, 115, 22));
    ReturnButton = button(this, "ReturnButton", QStringLiteral("Return"), QRect(211, 445, 90, 22));
    LabelUnits = label(this, "LabelUnits", OilfieldUnitsCaption, QRect(8, 479, 189, 22));

    // Every finished cell edit in the grid reaches PropList_CellAction with its grid row and
    // column.
    Handlers::on(PropList, &VListBox::CellAction, this, &PressureInputWindow::PropList_CellAction);
    Handlers::on(ImportExcelButton, &VPushButton::Action, this, &PressureInputWindow::ImportExcelButton_Action);
    Handlers::on(LoadButton, &VPushButton::Action, this, &PressureInputWindow::LoadButton_Action);
    Handlers::on(ButtonSaveImage, &VPushButton::Action, this, &PressureInputWindow::ButtonSaveImage_Action);
    Handlers::on(ReturnButton, &VPushButton::Action, this, &PressureInputWindow::ReturnButton_Action);
}

// Each opening discards what the grid showed; the points held in GlobalData_RFT are not touched
// here.
void PressureInputWindow::Event_Open() { resetGrid(); }

void PressureInputWindow::resetGrid()
{
    PropList->removeAllRows();
    PropList->setColumnAlignment(0, Qt::AlignCenter);
    PropList->setColumnAlignment(1, Qt::AlignCenter);
    // The heading row is tagged 0 and point rows 1, so a reset and a refill leave the same tag
    // layout.
    const int heading = PropList->addRow(QStringList{QStringLiteral("Depth"), QStringLiteral("Pressure")});
    PropList->setRowTag(heading, 0);
    addPointRow(QString(), QString());
    PropList->viewport()->update();
}

void PressureInputWindow::fillGridFromPoints()
{
    const auto &rft = GlobalData_RFT;
    // Painting stays off while every row is rebuilt and is turned back on before one viewport
    // update.
    PropList->setUpdatesEnabled(false);
    PropList->removeAllRows();
    PropList->setColumnAlignment(0, Qt::AlignCenter);
    PropList->setColumnAlignment(1, Qt::AlignCenter);
    const int heading = PropList->addRow(QStringList{QStringLiteral("Depth"), QStringLiteral("Pressure")});
    PropList->setRowTag(heading, 0);
    // The bound is inclusive: with PresDataPoints 2 the points 0, 1 and 2 fill grid rows 1 to 3
    // under the heading.
    for (std::int64_t i = 0; i <= rft.PresDataPoints; ++i)
        addPointRow(NumberText::str(rft.DepthData(i)), NumberText::str(rft.PressData(i)));
    PropList->setUpdatesEnabled(true);
    PropList->viewport()->update();
}

void PressureInputWindow::addPointRow(const QString &depth, const QString &pressure)
{
    // addRow returns the new row's index, which gets tag 1 to mark it as a point row.
    const int row = PropList->addRow(QStringList{depth, pressure});
    PropList->setRowTag(row, 1);
}

void PressureInputWindow::PropList_CellAction(int row, int col)
{
    // Only the depth and pressure columns hold point values; a cell action in any other column is
    // ignored.
    if (col != 0 && col != 1)
        return;
    // Both cells go in together: an empty cell is 0 in the arrays too. A
    // number beyond the range of a double is none: the point keeps its values.
    const auto depth = NumberText::typed(PropList->cell(row, 0));
    const auto pressure = NumberText::typed(PropList->cell(row, 1));
    // If typed refuses either cell, nothing is stored and the grid keeps the text as typed.
    if (!depth || !pressure)
        return;
    // storeRow gets the grid row number as shown, heading row counted; Completed appends a fresh
    // blank row for the next point, TooMany only reports, and Stored needs nothing more.
    switch (PressurePointEntry::storeRow(GlobalData_RFT, row, *depth, *pressure)) {
    case PressurePointEntry::CellResult::Completed:
        addPointRow(QString(), QString());
        break;
    case PressurePointEntry::CellResult::TooMany:
        Interaction::instance().messageBox(PressurePointEntry::tooManyPointsMessage(), Interaction::Ok);
        break;
    case PressurePointEntry::CellResult::Stored:
        break;
    }
}

void PressureInputWindow::ReturnButton_Action()
{
    auto &rft = GlobalData_RFT;
    VXRFT_MDT *plot = Windows::ref<VXRFT_MDT>();
    // With PresDataPoints below 1 the checks and the line boxes are skipped and the plot simply
    // opens.
    if (rft.PresDataPoints >= 1) {
        // A nonzero row from checkForHandOver refuses the hand-over: the message names that row
        // and this window stays open.
        if (const std::int64_t row = PressurePointEntry::checkForHandOver(rft)) {
            Interaction::instance().messageBox(PressurePointEntry::zeroPressureMessage(row), Interaction::Ok);
            return;
        }
        // AddedLine counts the lines switched on, e.g. gas 1, oil 0 and water 1 give 2; the plot's
        // anchor drag needs it to be at least 1.
        rft.AddedLine = rft.LineSlopeQ + rft.LineSlopeH + rft.LineSlopeO;
        // While Wait_to_Plot is 1 the plot's box handler returns at once, so ticking boxes here
        // neither reapplies the lines nor redraws; the flag is cleared before the one replot
        // below.
        FlagGuard wait(rft.Wait_to_Plot, std::int64_t(1));
        // Boxes are only ticked here, never cleared; a line whose flag is 0 keeps its box as it
        // was.
        if (rft.LineSlopeQ == 1)
            plot->AddLineBox(1)->setValue(true);
        if (rft.LineSlopeH == 1)
            plot->AddLineBox(2)->setValue(true);
        if (rft.LineSlopeO == 1)
            plot->AddLineBox(3)->setValue(true);
        rft.Wait_to_Plot = 0;
    }
    // This window hides before the plot is raised; requestReplot then draws the points and lines
    // once.
    hide();
    plot->showAndRaise();
    plot->requestReplot();
}

void PressureInputWindow::ImportExcelButton_Action()
{
    // The import window's unit display is brought up to date before it is raised, and this window
    // hides after it.
    ImportWindow *import = Windows::ref<ImportWindow>();
    import->showUnitsInForce();
    import->showAndRaise();
    hide();
}

void PressureInputWindow::ButtonSaveImage_Action()
{
    WindowCapture::CaptureWindow(this);
}

// The database load fills GlobalData_RFT and, once a model is picked, refills this grid through
// fillGridFromPoints.
void PressureInputWindow::LoadButton_Action() { PressureModels::loadButton(this); }

} // namespace sandrill
