/*
 * Shows a fixed-size notice with no close box, telling the user that the workbook sheet does not
 * have the expected layout and showing a sample of the layout it should have. The constructor
 * builds the labels, the six-column list and the OK button, and connects the button. Event_Open
 * hides the import and wait windows and then fills the list. The OK action hides the notice and
 * brings back the main window.
 */
#include "sandrill/ui/app/WrongFormat.h"

#include "platform/core/Handlers.h"
#include "platform/ui/VListBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/Windows.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"

#include <QLabel>

namespace sandrill {

// Every geometry here is in design coordinates of the 484 by 325 design size set below.
WrongFormat::WrongFormat(QWidget *parent) : VWindow(parent)
{
    setWindowTitle(QString());
    setHasCloseBox(false);
    setDesignSize(484, 325);
    setResizable(false);

    // Starts from the widget's own font, so only the size and weight change and the family is
    // kept.
    auto font = [](QWidget *w, int size, bool bold) {
        QFont f = w->font();
        f.setPointSize(size);
        f.setBold(bold);
        w->setFont(f);
    };

    LabelDec1 = new QLabel(QStringLiteral("Wrong Excel File Format"), this);
    LabelDec1->setObjectName(QStringLiteral("LabelDec1"));
    LabelDec1->setGeometry(8, 20, 468, 30);
    LabelDec1->setAlignment(Qt::AlignCenter);
    font(LabelDec1, 16, true);

    LabelDec2 = new QLabel(QStringLiteral("Excel file format should be as follows:"), this);
    LabelDec2->setObjectName(QStringLiteral("LabelDec2"));
    LabelDec2->setGeometry(23, 61, 429, 20);
    LabelDec2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    font(LabelDec2, 12, false);

    // Six columns fit the widest sample row: DEPTH, SP, GR, NPHI, RHOB and "....".
    Listbox_Excel = new VListBox(this);
    Listbox_Excel->setObjectName(QStringLiteral("Listbox_Excel"));
    Listbox_Excel->setGeometry(20, 82, 444, 189);
    Listbox_Excel->setColumnCount(6);
    Listbox_Excel->setHeadingRow({});
    Listbox_Excel->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox_Excel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox_Excel->setFrameShape(QFrame::Box);
    font(Listbox_Excel, 12, false);

    ReturnButton = new VPushButton(QStringLiteral("OK"), this);
    ReturnButton->setObjectName(QStringLiteral("ReturnButton"));
    ReturnButton->setGeometry(197, 287, 90, 22);
    // Keeps the button's own point size and only makes it bold.
    font(ReturnButton, ReturnButton->font().pointSize(), true);

    Handlers::on(ReturnButton, &VPushButton::Action, this, &WrongFormat::ReturnButton_Action);
}

// Hides the import window and any wait notice, so this notice stands alone when it opens.
void WrongFormat::Event_Open()
{
    Windows::ref<LASImportWindow>()->hide();
    Windows::ref<PleaseWait>()->hide();

    // Sheet row r + 1, columns A to F.
    const QString more = QStringLiteral("....");
    // Sample rows: the sheet name, the well name, the curve mnemonics, their units, three depth
    // rows 0.5 apart, and then five "...." rows meaning the log goes on.
    const QList<QStringList> sample{
        {QStringLiteral("LogData")},
        {QStringLiteral("Well Name")},
        {QStringLiteral("DEPTH"), QStringLiteral("SP"), QStringLiteral("GR"), QStringLiteral("NPHI"),
         QStringLiteral("RHOB"), more},
        {QStringLiteral("F"), QStringLiteral("MV"), QStringLiteral("API"), QStringLiteral("DEC"),
         QStringLiteral("G/CC"), more},
        {QStringLiteral("2200"), QStringLiteral("-40"), QStringLiteral("45"), QStringLiteral("0.354"),
         QStringLiteral("2.165"), more},
        {QStringLiteral("2200.5"), QStringLiteral("-40"), QStringLiteral("48"), QStringLiteral("0.344"),
         QStringLiteral("2.162"), more},
        {QStringLiteral("2201"), QStringLiteral("-40"), QStringLiteral("46"), QStringLiteral("0.357"),
         QStringLiteral("2.160"), more},
        {more}, {more}, {more}, {more}, {more},
    };
    for (const QStringList &row : sample)
        Listbox_Excel->addRow(row); // missing cells are left empty
    // Repaints the list so that the rows just added show at once.
    Listbox_Excel->viewport()->update();
}

// The import window was hidden when this opened, so OK leads back to the main window rather than
// to the import.
void WrongFormat::ReturnButton_Action()
{
    hide();
    Windows::ref<VXLogAnalysis>()->show();
}

} // namespace sandrill
