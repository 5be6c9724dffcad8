/*
 * Builds the pressure-depth import window and moves Excel rows into GlobalData_RFT. Linking a file
 * opens it once as a test and enables the Excel parameters and Import. Import checks that both
 * column letters are given, reads the workbook afresh through PressureSheetReader into DepthData
 * and PressData, and lists the points. Continue passes the well name and points on to the log
 * analysis, pressure input and pressure plot windows, clears the three slopes and their line
 * boxes, and shows the plot. SuccessfulLoad carries the read's outcome from ReadExcelFile to
 * ReadButton_Action: 1 on success, 2 on a failed read, otherwise 0.
 */
#include "sandrill/ui/pressure/ImportWindow.h"

#include "platform/core/FlagGuard.h"
#include "platform/core/Handlers.h"
#include "platform/core/NumberText.h"
#include "platform/core/Workbook.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VListBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_Main.h"
#include "sandrill/core/globals/GlobalData_RFT.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/parameters/WellTextEscape.h"
#include "sandrill/core/pressure/PressureSheetReader.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/PressureUnits.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace sandrill {

namespace {

// Every label is word-wrapped and vertically centred, in the design font at size 12, bold unless
// asked otherwise.
QLabel *label(QWidget *parent, const char *name, const QString &text, Qt::Alignment align, bool bold = true)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(DesignFont::font(12, bold));
    l->setWordWrap(true);
    return l;
}

VTextField *field(QWidget *parent, const char *name)
{
    auto *f = new VTextField(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAlignment(Qt::AlignCenter);
    f->setFont(DesignFont::font(12, false));
    return f;
}

// Turns a window-coordinate rectangle into one inside box, which must be a direct child of the
// window: TextRowEnd at window x 160, y 314 in Rectangle9 at 20, 134 lands at 140, 180.
void placeIn(QWidget *w, const QWidget *box, int left, int top, int width, int height)
{
    w->setGeometry(left - box->x(), top - box->y(), width, height);
}

} // namespace

ImportWindow::ImportWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("ImportWindow"));
    setWindowTitle(QStringLiteral("  Pressure-Depth Data Import"));
    setHasCloseBox(false);
    setDesignSize(DesignWidth, DesignHeight);
    setResizable(false);
    setFont(DesignFont::font(12, false));

    LabelTitle = label(this, "LabelTitle", QStringLiteral(" Pressure-Depth Data Import"), Qt::AlignHCenter);
    LabelTitle->setFont(DesignFont::font(30, true));
    LabelTitle->setGeometry(10, 10, 560, 40);

    OpenExcel = new VPushButton(QStringLiteral("Link to Excel"), this);
    OpenExcel->setObjectName(QStringLiteral("OpenExcel"));
    OpenExcel->setGeometry(20, 64, 120, 26);
    Popup_Units = new VPopupMenu(this);
    Popup_Units->setObjectName(QStringLiteral("Popup_Units"));
    Popup_Units->addRow(QStringLiteral("Oilfield"));
    Popup_Units->addRow(QStringLiteral("Metric"));
    Popup_Units->setGeometry(150, 64, 110, 26);

    LabelData8 = label(this, "LabelData8", QStringLiteral("Info:"), Qt::AlignRight);
    LabelData8->setGeometry(10, 100, 40, 22);
    TextWellName = field(this, "TextWellName");
    TextWellName->setGeometry(55, 100, 205, 22);

    Rectangle9 = new QFrame(this);
    Rectangle9->setObjectName(QStringLiteral("Rectangle9"));
    Rectangle9->setGeometry(20, 134, 240, 236);
    Rectangle9->setFrameShape(QFrame::Box);
    Rectangle9->setAutoFillBackground(true);
    {
        QPalette p = Rectangle9->palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        Rectangle9->setPalette(p);
    }
    ExcelBox = new QGroupBox(QStringLiteral("Excel Input Parameters  "), Rectangle9);
    ExcelBox->setObjectName(QStringLiteral("ExcelBox"));
    ExcelBox->setFont(DesignFont::font(12, true));
    ExcelBox->setGeometry(8, 6, 224, 224);
    {
        // Readable on the grey frame, also while the box is disabled.
        QPalette p = ExcelBox->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x50, 0x50, 0x50));
        ExcelBox->setPalette(p);
    }
    QWidget *box = ExcelBox;
    // ExcelBox sits inside Rectangle9, so both offsets are subtracted: bx = 20 + 8 = 28, by = 134
    // + 6 = 140, and TextColumn at window 160, 206 lands at 132, 66 in the box.
    const int bx = Rectangle9->x() + ExcelBox->x(), by = Rectangle9->y() + ExcelBox->y();
    auto put = [&](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(left - bx, top - by, width, height);
    };
    LabelData5 = label(box, "LabelData5", QStringLiteral("Column Letter"), Qt::AlignHCenter);
    put(LabelData5, 150, 166, 80, 36);
    LabelData = label(box, "LabelData", QStringLiteral("Depth"), Qt::AlignRight);
    put(LabelData, 40, 206, 100, 22);
    TextColumn = field(box, "TextColumn");
    put(TextColumn, 160, 206, 60, 22);
    LabelData10 = label(box, "LabelData10", QStringLiteral("Pressure"), Qt::AlignRight);
    put(LabelData10, 40, 236, 100, 22);
    TextColumn1 = field(box, "TextColumn1");
    put(TextColumn1, 160, 236, 60, 22);
    LabelData101 = label(box, "LabelData101", QStringLiteral("Start Row"), Qt::AlignRight);
    put(LabelData101, 40, 276, 100, 22);
    TextRowStart = field(box, "TextRowStart");
    put(TextRowStart, 160, 276, 60, 22);
    LabelData102 = label(box, "LabelData102", QStringLiteral("End Row (optional)"), Qt::AlignRight);
    put(LabelData102, 40, 306, 100, 40);
    // The end-row field belongs to the frame, so it stays usable while the
    // group box is disabled.
    TextRowEnd = field(Rectangle9, "TextRowEnd");
    placeIn(TextRowEnd, Rectangle9, 160, 314, 60, 22);
    // Stays disabled until a workbook is linked in OpenExcel_Action.
    ExcelBox->setEnabled(false);

    ReadButton = new VPushButton(QStringLiteral("Import Data"), this);
    ReadButton->setObjectName(QStringLiteral("ReadButton"));
    ReadButton->setGeometry(70, 390, 140, 26);
    ExitButton = new VPushButton(QStringLiteral("Continue"), this);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setGeometry(70, 430, 140, 26);

    // Starts on the oilfield caption; showUnitsInForce sets it to the units actually in force.
    LabelUnits = label(this, "LabelUnits", PressureInputWindow::OilfieldUnitsCaption, Qt::AlignHCenter);
    LabelUnits->setGeometry(290, 64, 270, 22);
    DataListbox = new VListBox(this);
    DataListbox->setObjectName(QStringLiteral("DataListbox"));
    DataListbox->setGeometry(290, 94, 270, 390);
    DataListbox->setColumnCount(2);
    // Two equal columns, depth then pressure, matching the rows ReadButton_Action adds.
    DataListbox->setColumnWidthsPercent({50, 50});
    DataListbox->setHeadingRow({QStringLiteral("Depth"), QStringLiteral("Pressure")});
    DataListbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Handlers::on(OpenExcel, &VPushButton::Action, this, &ImportWindow::OpenExcel_Action);
    Handlers::on(Popup_Units, &VPopupMenu::Change, this, &ImportWindow::Popup_Units_Change);
    Handlers::on(TextWellName, &VTextField::TextChange, this, &ImportWindow::TextWellName_TextChange);
    Handlers::on(ReadButton, &VPushButton::Action, this, &ImportWindow::ReadButton_Action);
    Handlers::on(ExitButton, &VPushButton::Action, this, &ImportWindow::ExitButton_Action);
}

// Each opening empties the list and resets its two centred columns; the linked path, the fields
// and the points in GlobalData_RFT are left as they are.
void ImportWindow::Event_Open()
{
    DataListbox->removeAllRows();
    DataListbox->setColumnCount(2);
    DataListbox->setColumnAlignment(0, Qt::AlignCenter);
    DataListbox->setColumnAlignment(1, Qt::AlignCenter);
}

void ImportWindow::showUnitsInForce()
{
    // The popup's handler only repeats the flag it already holds.
    const bool metric = PressureUnits::metric();
    Popup_Units->setListIndex(metric ? 1 : 0);
    // The caption follows the same flag as the popup index, 0 for oilfield and 1 for metric.
    LabelUnits->setText(PressureUnits::caption(metric));
}

void ImportWindow::OpenExcel_Action()
{
    const QString path = Interaction::instance().openFile(
        QString(), GlobalData_Main.VX_Directory, QStringLiteral("xls (*.xls *.xlsx *.xlsm)"));
    // With no path chosen, nothing changes.
    if (path.isEmpty())
        return;
    // The workbook must open now; a legacy or damaged file is refused here.
    Workbook book;
    QString error;
    if (!book.open(path, &error)) {
        Interaction::instance().messageBox(error, Interaction::Ok);
        return;
    }
    // Only the path is kept; ReadExcelFile opens the file again for every read.
    m_linked = path;
    ReadButton->setEnabled(true);
    ExcelBox->setEnabled(true);
    // Once linked, the link button is disabled while the parameters and Import become usable.
    OpenExcel->setEnabled(false);
}

void ImportWindow::Popup_Units_Change()
{
    // Index 0 (Oilfield) passes 0.0; any other index passes 1.0.
    PressureUnits::choose(Popup_Units->listIndex() == 0 ? 0.0 : 1.0);
}

void ImportWindow::TextWellName_TextChange()
{
    QString name = TextWellName->text();
    // A trailing newline chops the last two characters, which removes a CR LF pair; the result is
    // written straight into LA_WellName on every change.
    if (name.endsWith(QLatin1Char('\n')))
        name.chop(2);
    GlobalData_VX_LogAnalysis.LA_WellName = name;
}

void ImportWindow::ReadButton_Action()
{
    auto &rft = GlobalData_RFT;
    // Reset first so a refused or failed read is never taken for an earlier success.
    rft.SuccessfulLoad = 0;
    // Both column letters are required; the start and end rows go to the reader unchecked here.
    if (TextColumn->text().isEmpty() || TextColumn1->text().isEmpty()) {
        Interaction::instance().messageBox(PressureSheetReader::missingColumnsMessage(), Interaction::Ok);
        return;
    }
    ReadExcelFile();
    // ReadExcelFile reports its own errors; only a read that set 1 refreshes the list.
    if (rft.SuccessfulLoad != 1)
        return;
    // An unnamed import gets the default name that ExitButton_Action also uses.
    if (TextWellName->text().isEmpty())
        TextWellName->setText(QStringLiteral("Pressure-Depth"));
    // Repaints are held off while the rows go in, so the list is drawn once at the end.
    DataListbox->setUpdatesEnabled(false);
    DataListbox->removeAllRows();
    DataListbox->setColumnCount(2);
    DataListbox->setColumnAlignment(0, Qt::AlignCenter);
    DataListbox->setColumnAlignment(1, Qt::AlignCenter);
    // PresDataPoints holds the last index, not a count, so the loop runs through it inclusively.
    for (std::int64_t i = 0; i <= rft.PresDataPoints; ++i)
        DataListbox->addRow(QStringList{NumberText::str(rft.DepthData(i)), NumberText::str(rft.PressData(i))});
    DataListbox->setUpdatesEnabled(true);
    // Cleared again so the flag does not outlive this read.
    rft.SuccessfulLoad = 0;
}

void ImportWindow::ReadExcelFile()
{
    auto &rft = GlobalData_RFT;
    // Without a linked path nothing is read and SuccessfulLoad is left as the caller set it.
    if (m_linked.isEmpty()) {
        Interaction::instance().messageBox(QStringLiteral("Link to an Excel file!"), Interaction::Ok);
        return;
    }
    rft.SuccessfulLoad = 0;
    // The workbook is read afresh, as it stands on disk now.
    Workbook book;
    QString error;
    PressureSheetReader::Result result;
    {
        // The busy notice goes before any message, so none shows over it.
        PleaseWait::Shown wait;
        // When the open fails, the reader is not called and error keeps the open's message for the
        // report below.
        if (book.open(m_linked, &error)) {
            result = PressureSheetReader::read(
                book, {TextColumn->text(), TextColumn1->text(), TextRowStart->text(), TextRowEnd->text()});
            error = result.error;
        }
    }
    if (!result.ok) {
        // The points loaded before stay as they were.
        rft.SuccessfulLoad = 2;
        Interaction::instance().messageBox(error, Interaction::Ok);
        return;
    }
    // endOfData is a notice only; the points are still stored.
    if (!result.endOfData.isEmpty())
        Interaction::instance().messageBox(result.endOfData, Interaction::Ok);
    // Points are written from index 0; entries past the new last index keep their old values but
    // fall outside PresDataPoints.
    for (std::size_t i = 0; i < result.depths.size(); ++i) {
        rft.DepthData(static_cast<std::int64_t>(i)) = result.depths[i];
        rft.PressData(static_cast<std::int64_t>(i)) = result.pressures[i];
    }
    rft.PresDataPoints = result.lastIndex();
    rft.SuccessfulLoad = 1;
}

void ImportWindow::ExitButton_Action()
{
    auto &rft = GlobalData_RFT;
    auto &va = GlobalData_VX_LogAnalysis;
    // A window left without a name passes on the same default that Import gives.
    if (va.LA_WellName.isEmpty())
        va.LA_WellName = QStringLiteral("Pressure-Depth");
    // The log analysis window gets the name in its stored form.
    Windows::ref<VXLogAnalysis>()->TextWellName->setText(va.LA_WellName);
    VXRFT_MDT *plot = Windows::ref<VXRFT_MDT>();
    // The pressure window shows the name as written, never the stored comma marker.
    plot->TextWellName->setText(WellTextEscape::unescape(va.LA_WellName));
    // The input window's grid is refilled from the points now in GlobalData_RFT.
    Windows::ref<PressureInputWindow>()->fillGridFromPoints();
    {
        // Wait_to_Plot is 1 while the slopes and line boxes are cleared, and is set back to 0
        // before the guard's scope ends.
        FlagGuard wait(rft.Wait_to_Plot, std::int64_t(1));
        rft.LineSlopeQ = 0;
        // Line boxes 1, 2 and 3 pair with slopes Q, H and O in turn.
        plot->AddLineBox(1)->setValue(false);
        rft.LineSlopeH = 0;
        plot->AddLineBox(2)->setValue(false);
        rft.LineSlopeO = 0;
        plot->AddLineBox(3)->setValue(false);
        // The next tick lays the lines through the new points.
        rft.AddedLine = 0;
        rft.Wait_to_Plot = 0;
    }
    // This window hides before the plot window is raised, and the replot is asked for only once
    // the plot is showing.
    hide();
    plot->showAndRaise();
    plot->requestReplot();
}

} // namespace sandrill
