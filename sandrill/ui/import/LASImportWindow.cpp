/*
 * Runs the log data input window. The user imports a LAS file or an Excel workbook, sees its rows
 * in a read-only table, types a column number into each curve field (-99 means not assigned), and
 * then presses Continue, which passes the window to ImportHandOver::run. Both import paths read
 * and check the whole file before anything changes. replaceLog then prepares the new log, resets
 * the main window, empties the old log, installs the new one and reloads the table. finishImport
 * shows the CSV export button and hands over to ImportHandOver. State is shared through
 * GlobalData_LAS (the LASData settings vector, NeutronMatrix, ClearData) and LoadedLog; Clear Data
 * sets ClearData to 1 and Cancel sets it back to 0.
 */
#include "sandrill/ui/import/LASImportWindow.h"

#include "platform/core/Handlers.h"
#include "platform/ui/CaptionFit.h"
#include "platform/core/MemoryTuning.h"
#include "platform/ui/Interaction.h"
#include "platform/core/NumberText.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/GlobalData_Main.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/core/parameters/WellNameStrip.h"
#include "sandrill/ui/app/WrongFormat.h"
#include "sandrill/core/import/CurveAssignment.h"
#include "sandrill/ui/import/ImportHandOver.h"
#include "sandrill/ui/import/LogTableHeader.h"
#include "sandrill/core/import/LasReader.h"
#include "sandrill/core/import/LoadedLog.h"
#include "sandrill/core/export/ExportRows.h"
#include "sandrill/core/export/FileSaveMessage.h"
#include "sandrill/core/export/LogCsvWriter.h"
#include "sandrill/core/import/LogTableModel.h"
#include "sandrill/core/import/WorkbookLogReader.h"
#include "sandrill/core/models/RecordMemory.h"
#include "sandrill/ui/mainwindow/PlotWindowLinks.h"
#include "sandrill/ui/plots/ReplacedLogViews.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace sandrill {

namespace {

// Both setDesignSize and RubberViews1.init at open use this size, so the layout and its scaling
// start from the same base.
constexpr int kDesignWidth = 1238;
constexpr int kDesignHeight = 886;
const QString kLoadingLas = QStringLiteral("Loading LAS Data.....");
const QString kLoadingExcel = QStringLiteral("Loading Excel Data.....");

// Design sizes are in design pixels, so "12 points" of the form is a pixel size.
QFont sized(QFont font, int size, bool bold)
{
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

} // namespace

LASImportWindow::LASImportWindow(QWidget *parent) : VWindow(parent)
{
    buildForm();
}

LASImportWindow::~LASImportWindow() = default;

// The m_built guard means a second call adds no second set of widgets or handler connections.
void LASImportWindow::buildForm()
{
    if (m_built)
        return;
    m_built = true;
    setDesignSize(kDesignWidth, kDesignHeight);
    setWindowTitle(QStringLiteral("  Log Data Input"));
    setHasCloseBox(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    const QFont base = sized(font(), 12, false);
    const QFont bold = sized(font(), 12, true);
    setFont(base);

    // No button takes keyboard focus or the default-button role, so Tab moves only through the
    // assignment fields in the order set at the end.
    auto button = [&](const QString &caption, int x, int y, int w, int h) {
        auto *b = new VPushButton(caption, this);
        b->setGeometry(x, y, w, h);
        // This bold face is wider than the one the form was drawn with
        // ("Excel Data Import" would touch its frame).
        CaptionFit::button(b, bold);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        return b;
    };
    // Positions in the table of the form are window coordinates; children of a
    // group box are placed relative to it.
    auto label = [&](QWidget *parent, const QString &caption, int x, int y, int w, int h, Qt::Alignment align) {
        auto *l = new QLabel(caption, parent);
        // The group box's position is subtracted for its children. For example, sMin7 at design
        // (602, 98) in the box at (470, 29), with 12 spare pixels for right alignment, lands at
        // (120, 69) and is 44 pixels wide.
        const QPoint origin = parent == this ? QPoint() : parent->pos();
        // A right-aligned caption may run a little to the left of its design
        // box, since this font is wider than the one the form was drawn with.
        const int spare = (align & Qt::AlignRight) ? 12 : 0;
        l->setGeometry(x - origin.x() - spare, y - origin.y(), w + spare, h);
        // Clicks on a caption pass through to whatever lies beneath it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setFont(bold);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    auto field = [&](QWidget *parent, int x, int y, int w, int h) {
        // Each assignment field starts at "-99", the not-assigned value that LabelPress explains.
        auto *f = new VTextField(QStringLiteral("-99"), parent);
        const QPoint origin = parent->pos();
        f->setGeometry(x - origin.x(), y - origin.y(), w, h);
        f->setFont(base);
        f->setAlignment(Qt::AlignCenter);
        return f;
    };

    ContinueButton = button(QStringLiteral("Continue"), 1128, 844, 90, 22);

    // The header is hidden until a log is loaded; refreshTable shows it again after each reload.
    Listbox_Data = new QTableView(this);
    Listbox_Data->setHorizontalHeader(new LogTableHeader(Listbox_Data));
    Listbox_Data->setGeometry(20, 160, 1198, 672);
    Listbox_Data->setFont(base);
    m_tableModel = new LogTableModel(this);
    Listbox_Data->setModel(m_tableModel);
    Listbox_Data->setFocusPolicy(Qt::NoFocus);
    Listbox_Data->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listbox_Data->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox_Data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox_Data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Listbox_Data->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Listbox_Data->setShowGrid(true);
    Listbox_Data->setWordWrap(false);
    Listbox_Data->verticalHeader()->hide();
    // Rows have a fixed height of 20 pixels, which Event_Resized sets again after each rescale.
    Listbox_Data->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Listbox_Data->verticalHeader()->setMinimumSectionSize(1);
    Listbox_Data->verticalHeader()->setDefaultSectionSize(20);
    Listbox_Data->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Listbox_Data->horizontalHeader()->setDefaultSectionSize(120);
    Listbox_Data->horizontalHeader()->setHighlightSections(false);
    Listbox_Data->horizontalHeader()->hide();

    ImportLASButton = button(QStringLiteral("LAS Data Import"), 45, 30, 119, 22);
    ButtonSaveImage = button(QStringLiteral("Capture Screen"), 20, 844, 115, 22);

    LogAssignments = new QGroupBox(QStringLiteral("Log Assignments"), this);
    LogAssignments->setGeometry(470, 29, 609, 119);
    LogAssignments->setFont(sized(font(), 14, true));

    const Qt::Alignment right = Qt::AlignRight;
    TextDepth = field(LogAssignments, 535, 84, 55, 22);
    TextGR = field(LogAssignments, 638, 75, 55, 22);
    TextSP = field(LogAssignments, 638, 97, 55, 22);
    sMin7 = label(LogAssignments, QStringLiteral("SP"), 602, 98, 32, 20, right);
    sMin6 = label(LogAssignments, QStringLiteral("GR"), 602, 76, 32, 20, right);
    sMin5 = label(LogAssignments, QStringLiteral("Depth"), 490, 85, 41, 20, right);
    sMin8 = label(LogAssignments, QStringLiteral("rho-b"), 705, 64, 49, 20, right);
    sMin9 = label(LogAssignments, QStringLiteral("Neutron"), 705, 86, 49, 20, right);
    TextNeut = field(LogAssignments, 758, 85, 55, 22);
    TextDens = field(LogAssignments, 758, 63, 55, 22);
    sMin10 = label(LogAssignments, QStringLiteral("Sonic ∆T"), 694, 108, 60, 20, right);
    TextSon = field(LogAssignments, 758, 107, 55, 22);
    sMin11 = label(LogAssignments, QStringLiteral("NMR-phi"), 937, 62, 65, 20, right);
    TextPoro = field(LogAssignments, 1006, 61, 55, 22);
    sMin12 = label(LogAssignments, QStringLiteral("Rt"), 834, 76, 32, 20, right);
    sMin13 = label(LogAssignments, QStringLiteral("Rxo"), 834, 98, 32, 20, right);
    TextRxo = field(LogAssignments, 870, 97, 55, 22);
    TextRt = field(LogAssignments, 870, 75, 55, 22);
    LabelPress = label(LogAssignments, QStringLiteral("-99 = not assigned"), 474, 123, 103, 20, Qt::AlignHCenter);
    LabelPress->setFont(sized(font(), 10, false));
    TextPerm = field(LogAssignments, 1006, 83, 55, 23);
    sMin16 = label(LogAssignments, QStringLiteral("NMR-Perm"), 937, 83, 65, 22, right);
    sMin17 = label(LogAssignments, QStringLiteral("Sw-ext"), 937, 107, 65, 22, right);
    TextSWext = field(LogAssignments, 1006, 107, 55, 23);

    WellName2 = label(this, QStringLiteral("Well:"), 20, 134, 34, 20, Qt::AlignLeft);
    WellName = label(this, QString(), 56, 134, 402, 20, Qt::AlignLeft);

    ImportExcelButton = button(QStringLiteral("Excel Data Import"), 45, 65, 119, 22);
    CancelButton = button(QStringLiteral("Cancel"), 1008, 844, 90, 22);
    ClearButton = button(QStringLiteral("Clear Data"), 887, 844, 90, 22);
    SaveDatatoCSVButton = button(QStringLiteral("Export Log Data to CSV"), 232, 44, 158, 24);
    // The CSV export button is hidden until an import succeeds; finishImport shows it.
    SaveDatatoCSVButton->setVisible(false);

    NeutronBox = new QGroupBox(QStringLiteral("Neutron Matrix"), this);
    NeutronBox->setGeometry(1091, 29, 127, 119);
    NeutronBox->setFont(sized(font(), 14, true));
    // The neutron matrix box stays hidden until TextNeut holds an assigned column (see
    // TextNeut_TextChange).
    NeutronBox->setVisible(false);
    // The radio set belongs to the window while its buttons sit in the box. Member 0 (Sandstone)
    // maps to NeutronMatrix 0.0 and member 1 (Limestone) maps to 1.0.
    NeutMatrixButton = new VRadioSet(this);
    m_sandstone = new QRadioButton(QStringLiteral("Sandstone"), NeutronBox);
    m_sandstone->setGeometry(1115 - 1091, 65 - 29, 98, 20); // wider than designed: the caption must fit
    m_limestone = new QRadioButton(QStringLiteral("Limestone"), NeutronBox);
    m_limestone->setGeometry(1115 - 1091, 97 - 29, 98, 20);
    for (QRadioButton *r : {m_sandstone, m_limestone}) {
        r->setFont(base);
        r->setFocusPolicy(Qt::NoFocus);
    }
    NeutMatrixButton->add(m_sandstone); // member 0
    NeutMatrixButton->add(m_limestone); // member 1
    // With Sandstone checked at start, NeutronMatrix reads 0.0 until the user picks Limestone.
    m_sandstone->setChecked(true);

    // Tab order follows this list, not the on-screen layout; 11 fields give 10 links.
    VTextField *order[] = {TextDepth, TextGR, TextSP, TextDens, TextNeut, TextSon,
                           TextRt,    TextRxo, TextPoro, TextPerm, TextSWext};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connectHandlers();
}

void LASImportWindow::connectHandlers()
{
    Handlers::on(ImportLASButton, &VPushButton::Action, this, &LASImportWindow::ImportLASButton_Action);
    Handlers::on(ImportExcelButton, &VPushButton::Action, this, &LASImportWindow::ImportExcelButton_Action);
    Handlers::on(TextNeut, &VTextField::TextChange, this, &LASImportWindow::TextNeut_TextChange);
    Handlers::on(NeutMatrixButton, &VRadioSet::Action, this, &LASImportWindow::NeutMatrixButton_Action);
    Handlers::on(CancelButton, &VPushButton::Action, this, &LASImportWindow::CancelButton_Action);
    Handlers::on(ClearButton, &VPushButton::Action, this, &LASImportWindow::ClearButton_Action);
    Handlers::on(SaveDatatoCSVButton, &VPushButton::Action, this, &LASImportWindow::SaveDatatoCSVButton_Action);
    Handlers::on(ContinueButton, &VPushButton::Action, this, &LASImportWindow::ContinueButton_Action);
    Handlers::on(ButtonSaveImage, &VPushButton::Action, this, &LASImportWindow::ButtonSaveImage_Action);
}

// Runs on each open. The window is centred across the primary screen at y 100: a screen 1920 wide
// and a window 1238 wide give left = 341. ColNum 1 to 26 become "A" to "Z", and the well caption
// is taken from the main window.
void LASImportWindow::Event_Open()
{
    RubberViews1.init(this, kDesignWidth, kDesignHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const int left = static_cast<int>((screen->geometry().width() - width()) * 0.5);
        move(left, 100);
    }
    setWindowTitle(QStringLiteral("  Log Data Input"));
    for (int k = 1; k <= 26; ++k)
        GlobalData_LAS.ColNum(k) = QString(QChar('A' + k - 1));
    WellName->setText(Windows::ref<VXLogAnalysis>()->TextWellName->text());
}

// The row height and the 12-pixel table font are set again after the resize step, so the table
// keeps them whatever that step changed.
void LASImportWindow::Event_Resized()
{
    RubberViews1.resize();
    Listbox_Data->verticalHeader()->setDefaultSectionSize(20);
    Listbox_Data->setFont(sized(Listbox_Data->font(), 12, false));
}

void LASImportWindow::ImportLASButton_Action()
{
    ImportLAS();
}

void LASImportWindow::ImportExcelButton_Action()
{
    ImportExcel();
}

// An empty path means the dialog was cancelled, and nothing changes.
void LASImportWindow::ImportLAS()
{
    const QString path = Interaction::instance().openFile(QString(), GlobalData_Main.VX_Directory,
                                                          QStringLiteral("las (*.las *.LAS)"));
    if (path.isEmpty())
        return;
    importLasFile(path);
}

void LASImportWindow::ImportExcel()
{
    // The reminder shows before the file dialog on every workbook import.
    Interaction::instance().messageBox(QStringLiteral(
        "Make sure the Excel file with the log data is open and the relevant spreadsheet is active."));
    const QString path = Interaction::instance().openFile(
        QString(), GlobalData_Main.VX_Directory, QStringLiteral("Excel workbook (*.xlsx *.XLSX *.xls *.XLS)"));
    if (path.isEmpty())
        return;
    importWorkbookFile(path);
}

// Returns true only when the new log replaced the old one. The wait window is held in an optional
// so it can be closed before a message box. The last record's memory is released before reading,
// so even a failed read drops it.
bool LASImportWindow::importLasFile(const QString &path)
{
    std::optional<PleaseWait::Shown> wait(std::in_place, kLoadingLas);
    RecordMemory::release(); // the last record's, of the log this one replaces
    LogReadResult result = LasReader::readFile(path);
    if (!result.ok) {
        wait.reset();
        Interaction::instance().messageBox(result.message);
        return false;
    }
    // The whole file has been read and checked: only now is the old log
    // replaced.
    const ImportedLog &source = result.log;
    // The lambda runs inside replaceLog after the old log is emptied and before the new one is
    // installed. A missing well name keeps the caption as it was, and a missing field or location
    // goes through as null and leaves that main-window field alone.
    const bool replaced = replaceLog(result.log, [&] {
        if (source.wellName)
            WellName->setText(*source.wellName);
        ImportHandOver::setFieldAndLocation(source.fieldName ? &*source.fieldName : nullptr,
                                            source.location ? &*source.location : nullptr);
    });
    if (!replaced)
        return false;
    // The wait window is closed before finishImport, which may show a notice.
    wait.reset();
    finishImport(result.notice);
    return true;
}

bool LASImportWindow::importWorkbookFile(const QString &path)
{
    std::optional<PleaseWait::Shown> wait(std::in_place, kLoadingExcel);
    RecordMemory::release(); // the last record's, of the log this one replaces
    LogReadResult result = WorkbookLogReader::readFile(path);
    if (!result.ok) {
        wait.reset();
        // A sheet without the log layout opens the WrongFormat notice, unless that window's
        // instance is closed; any other read failure shows its message.
        if (result.wrongFormat) {
            WrongFormat *notice = Windows::ref<WrongFormat>();
            if (!notice->isClosed())
                notice->show();
        } else {
            Interaction::instance().messageBox(result.message);
        }
        return false;
    }
    // Unlike the LAS path, a workbook without a well name clears the caption to empty.
    const QString wellName = result.log.wellName.value_or(QString());
    if (!replaceLog(result.log, [&] { WellName->setText(wellName); }))
        return false;
    wait.reset();
    finishImport(result.notice);
    return true;
}

// A notice about missing values appears after the log plot window has been painted with the new
// log.
void LASImportWindow::finishImport(const QString &notice)
{
    SaveDatatoCSVButton->setVisible(true);
    ImportHandOver::finishImport(this);
    // Values read as missing are said once, over the imported log and its
    // tracks.
    if (!notice.isEmpty()) {
        ImportHandOver::paintLogPlotWindow();
        Interaction::instance().messageBox(notice);
    }
}

// Only a std::bad_alloc from prepare is caught, and it comes before any state changes, so a log
// too large to prepare leaves everything as it was. After that the order is fixed: reset the main
// window, clear the table, empty the old log, show the source texts, install the new log, restart
// the plot links, set the neutron matrix, then reload the table.
bool LASImportWindow::replaceLog(ImportedLog &log, const std::function<void()> &showSourceTexts)
{
    LoadedLog::Prepared prepared;
    try {
        prepared = LoadedLog::prepare(log);
    } catch (const std::bad_alloc &) {
        // The log stays as it was; the wait window goes with the caller's scope.
        Interaction::instance().messageBox(LasReader::tooLargeMessage());
        return false;
    }
    ImportHandOver::prepareMainWindow();
    clearTable();
    LoadedLog::empty();
    showSourceTexts();
    LoadedLog::install(std::move(prepared));
    PlotWindowLinks::startOnNewLog();
    // The settings vector was rebuilt; the neutron matrix follows the choice shown.
    GlobalData_LAS.LASData(LASSlot::NeutronMatrix) = NeutMatrixButton->selectedIndex() == 1 ? 1.0 : 0.0;
    refreshTable();
    // Continue's first analysis and log plots write about this much per row
    // into new memory, and the first Pre-JRW after them about as much again;
    // mapped while the engineer assigns the curves, those first runs meet
    // present pages (on a virtual machine faulting them in took longer than
    // the runs did). The arrays of an earlier run keep their memory and
    // take the rows they have room for (after a load, or a log no longer
    // than the last one analysed): only the rows beyond them are mapped.
    constexpr std::size_t AnalysisBytesPerRow = 192;
    constexpr std::size_t PreAnalysisBytesPerRow = 192;
    // The room is the largest capacity of any pre-analysis curve, so the rows counted below are
    // those beyond the biggest array already allocated.
    std::size_t preAnalysisRoom = 0;
    for (const std::vector<double> &curve : LogAnalysisEngine::shared().preAnalysis().values)
        preAnalysisRoom = std::max(preAnalysisRoom, curve.capacity());
    // The count is computed in signed 64-bit and floored at 0. For 10000 rows with LA_phi capacity
    // 4000 and no pre-analysis room, (10001 − 4000) × 192 + 10001 × 192 = 3,072,384 bytes are
    // mapped.
    const auto rowsBeyond = [](std::size_t room) {
        return static_cast<std::size_t>(std::max<std::int64_t>(LoadedLog::rowCount() + 1 - std::int64_t(room), 0));
    };
    MemoryTuning::mapAheadWhenIdle(rowsBeyond(GlobalData_VX_LogAnalysis.LA_phi.vec().capacity()) * AnalysisBytesPerRow
                                   + rowsBeyond(preAnalysisRoom) * PreAnalysisBytesPerRow);
    return true;
}

// Every column gets the 120-pixel width again after the reload, and the view goes back to the
// first row.
void LASImportWindow::refreshTable()
{
    m_tableModel->reload();
    QHeaderView *header = Listbox_Data->horizontalHeader();
    for (int c = 0; c < m_tableModel->columnCount(); ++c)
        header->resizeSection(c, 120);
    header->show();
    Listbox_Data->scrollToTop();
}

// Hides the header along with the rows, so an empty table shows no captions.
void LASImportWindow::clearTable()
{
    m_tableModel->clearRows();
    Listbox_Data->horizontalHeader()->hide();
}

// This handler only shows the box and never hides it.
void LASImportWindow::TextNeut_TextChange()
{
    if (LoadedLog::isAssignedColumn(CurveAssignment::number(TextNeut->text())))
        NeutronBox->setVisible(true);
}

// Index 1 (Limestone) gives 1.0; any other index gives 0.0.
void LASImportWindow::NeutMatrixButton_Action(int index)
{
    GlobalData_LAS.LASData(LASSlot::NeutronMatrix) = index == 1 ? 1.0 : 0.0;
}

// Resetting ClearData lets a later import's finishImport show the log plot window again.
void LASImportWindow::CancelButton_Action()
{
    GlobalData_LAS.ClearData = 0;
    hide();
    ImportHandOver::showMainWindow();
}

// All eleven fields go back to "-99". The log's memory is given back, the log is emptied, and the
// record memory is released. ClearData = 1 then makes the next import skip opening the log plot
// window; ImportHandOver::run opens it at the end and resets the flag.
void LASImportWindow::ClearButton_Action()
{
    clearTable();
    for (VTextField *f : {TextDepth, TextGR, TextSP, TextDens, TextNeut, TextSon, TextRt, TextRxo, TextPoro,
                          TextPerm, TextSWext})
        f->setText(QStringLiteral("-99"));
    // The cleared log's memory and its last record's go back to the system:
    // the next log is read into new memory.
    MemoryTuning::giveBack(GlobalData_LAS.LASLogData.release());
    LoadedLog::empty();
    RecordMemory::release();
    // Set again after LoadedLog::empty, just as replaceLog does after installing a log.
    GlobalData_LAS.LASData(LASSlot::NeutronMatrix) = NeutMatrixButton->selectedIndex() == 1 ? 1.0 : 0.0;
    ImportHandOver::resetSetIntervals();
    // Nothing of the cleared log's results and tracks stays on show, nor is
    // left to be drawn over the empty log when a window is next shown.
    ReplacedLogViews::clear();
    GlobalData_LAS.ClearData = 1;
}

// The window is hidden while the save dialog is up and shown again afterwards, even when the
// dialog is cancelled. The suggested name is "Varnex JRW Log Data " plus the stripped well name
// plus ".csv".
void LASImportWindow::SaveDatatoCSVButton_Action()
{
    // Said before the save dialog: no file name is asked for a file that
    // would hold no row.
    if (const QString none = ExportRows::missing(ExportRows::Kind::LogData); !none.isEmpty()) {
        Interaction::instance().messageBox(none, Interaction::Ok);
        return;
    }
    hide();
    const QString suggested = QStringLiteral("Varnex JRW Log Data ") + WellNameStrip::TableInfo_Strip(WellName->text())
        + QStringLiteral(".csv");
    const QString path =
        Interaction::instance().saveFile(QString(), QString(), suggested, QStringLiteral("csv (*.csv)"));
    show();
    if (path.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        // The wait window's scope ends before the error message, so it is closed by the time the
        // message shows.
        PleaseWait::Shown wait(QStringLiteral("Saving Log Data....."));
        written = saveTableCsv(path, &error);
    }
    if (!written)
        Interaction::instance().messageBox(FileSaveMessage::text(error), Interaction::Ok);
}

// The well name comes from this window's caption; on failure the writer fills in error, which the
// caller turns into FileSaveMessage text.
bool LASImportWindow::saveTableCsv(const QString &path, QString *error) const
{
    return LogCsvWriter::write(path, WellName->text(), error);
}

// All checking, storing and the first analysis happen in ImportHandOver::run; a refused assignment
// returns with this window still open.
void LASImportWindow::ContinueButton_Action()
{
    ImportHandOver::run(this);
}

// Captures this window only, with any failure reported through the text that Varnex sets at
// startup.
void LASImportWindow::ButtonSaveImage_Action()
{
    WindowCapture::CaptureWindow(this);
}

} // namespace sandrill
