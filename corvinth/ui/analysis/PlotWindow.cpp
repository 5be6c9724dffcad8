/*
 * Builds the analysis window's form in code and wires its handlers. Each helper in the unnamed
 * namespace creates one control, names it, places it and gives it a design font. Controls inside a
 * group box are given window coordinates and converted through inBox, so a box's geometry must be
 * set before its children are created. The constructor fixes the design size, and buildForm
 * creates every control before calling connectHandlers. Event_Open adds the rubber-band resizing
 * and fills the column-name arrays, and Event_Close hands over to ProgramEnd.
 */
#include "corvinth/ui/analysis/PlotWindow.h"

#include "corvinth/core/globals/ColumnLayout.h"
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/app/ProgramEnd.h"
#include "platform/core/Handlers.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/RubberViews.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "plotlib/ui/Figure.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

namespace corvinth {

namespace {

// Sizes are design pixels in a face with the common sans-serif metrics the
// captions were laid out for, so every caption fits its designed width.
constexpr int SystemSize = 12;
// Used for the list text, the plain radio captions and the untitled format box, one pixel below
// the system size.
constexpr int DefaultSize = 11;

// Controls inside a group box are given in window coordinates.
QRect inBox(const QWidget *parent, int left, int top, int width, int height)
{
    // This is the parent's top-left corner in window coordinates; subtracting it turns a window
    // position into a parent one. For example, Label2 at (181, 93) inside GroupBox7 at (169, 63)
    // lands at (12, 30).
    const QPoint origin = parent->mapTo(parent->window(), QPoint(0, 0));
    return QRect(left - origin.x(), top - origin.y(), width, height);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect r, bool bold,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    // With the window itself as parent, the origin is (0, 0) and r is kept as given.
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(inBox(parent, r.x(), r.y(), r.width(), r.height()));
    l->setFont(DesignFont::font(SystemSize, bold));
    l->setAlignment(align);
    return l;
}

VPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect r)
{
    // Every call here passes the window as parent, so r needs no conversion through inBox.
    auto *b = new VPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setFont(DesignFont::font(SystemSize, true));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QGroupBox *groupBox(QWidget *parent, const char *name, const QString &caption, QRect r, int size, bool bold)
{
    // Boxes are placed on the window, and their geometry is set here before any child is created,
    // which inBox relies on when it maps the box into the window.
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(r);
    g->setFont(DesignFont::font(size, bold));
    return g;
}

VTextField *field(QWidget *parent, const char *name, const QString &text, QRect r, bool tabStop)
{
    // A false tabStop still lets a click focus the field, unlike radio, where false means no focus
    // at all.
    auto *f = new VTextField(text, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(inBox(parent, r.x(), r.y(), r.width(), r.height()));
    f->setFont(DesignFont::font(SystemSize, false));
    f->setAlignment(Qt::AlignCenter);
    f->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // Forces a white base and black text, whatever the platform palette holds.
    QPalette p = f->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    f->setPalette(p);
    return f;
}

QRadioButton *radio(QWidget *parent, VRadioSet *set, const char *name, const QString &caption, QRect r,
                    QFont font, bool tabStop)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(inBox(parent, r.x(), r.y(), r.width(), r.height()));
    b->setFont(font);
    b->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
    // The button joins its siblings in the set, and the returned pointer lets a caller check the
    // default choice.
    set->add(b);
    return b;
}

PropertyList *list(QWidget *parent, const char *name, QRect r, const QList<double> &widths)
{
    auto *l = new PropertyList(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(inBox(parent, r.x(), r.y(), r.width(), r.height()));
    l->setColumnCount(3);
    // The spacer and check-box columns are narrower than a header section's
    // usual minimum; held to it, they would push the text column past the edge.
    l->horizontalHeader()->setMinimumSectionSize(0);
    // Two widths are passed for three columns; the stretching last section takes what is left.
    l->setColumnWidthsPercent(widths);
    l->setHeadingRow({});
    l->setFocusPolicy(Qt::NoFocus);
    // The lists sit in a bold group box but are designed plain: only a
    // chosen row is bold.
    l->setFont(DesignFont::font(DefaultSize, false));
    // The text column takes the rest of the width the scroll bars leave.
    l->horizontalHeader()->setStretchLastSection(true);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

} // namespace

PlotWindow::PlotWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("PlotWindow"));
    setWindowTitle(DesignedTitle);
    setDesignSize(DesignWidth, DesignHeight);
    // These limits are far from the design size, so they hardly constrain resizing.
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setFont(DesignFont::font(SystemSize, false));
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::buildForm()
{
    // The figure fills the lower part of the form, below the read-out label at y 333.
    DUT = new Figure(this);
    DUT->setObjectName(QStringLiteral("DUT"));
    DUT->setBehaviour(Figure::Behaviour::Corvinth);
    DUT->setGeometry(18, 354, 1070, 681);
    DUT->EnableMouseEvents = true;
    DUT->AntiAlias = true;
    DUT->ScalingFactor = 0;
    DUT->setFocusPolicy(Qt::NoFocus);

    sCoordinates = label(this, "sCoordinates", QString(), {20, 333, 1067, 17}, false);

    ButtonSaveImage = button(this, "ButtonSaveImage", QStringLiteral("Capture Screen"), {30, 9, 115, 22});
    ChangedbButton = button(this, "ChangedbButton", QStringLiteral("Open VX dB"), {34, 45, 106, 27});
    ImportWellData = button(this, "ImportWellData", QStringLiteral("Import dB Well Data"), {18, 85, 138, 27});
    Label4 = label(this, "Label4", QStringLiteral("#Groups"), {28, 239, 64, 20}, true,
                   Qt::AlignRight | Qt::AlignVCenter);
    // Holds the number of plot groups, 1 or 2, starting at 1 (index 0); connectHandlers ties its
    // change to pNo_Change.
    pNo = new VPopupMenu(this);
    pNo->setObjectName(QStringLiteral("pNo"));
    pNo->setGeometry(99, 238, 40, 20);
    pNo->setFont(DesignFont::font(SystemSize, false));
    pNo->addRow(QStringLiteral("1"));
    pNo->addRow(QStringLiteral("2"));
    pNo->setListIndex(0);
    pNo->setFocusPolicy(Qt::NoFocus);
    ButtonClear = button(this, "ButtonClear", QStringLiteral("Clear Data"), {51, 277, 80, 22});

    SmoothButtonBox = groupBox(this, "SmoothButtonBox", QStringLiteral("Deriv Smoothing"), {20, 127, 136, 98}, 14, true);
    Label12 = label(SmoothButtonBox, "Label12", QStringLiteral("Select Plot First"), {27, 151, 123, 20}, true,
                    Qt::AlignCenter);
    // The set belongs to the window while its buttons sit in the box; the buttons are added None,
    // Low, Mid, High, matching their numbered names.
    SmoothButton = new VRadioSet(this);
    const QFont bold = DesignFont::font(SystemSize, true);
    radio(SmoothButtonBox, SmoothButton, "SmoothButton0", QStringLiteral("None"), {31, 176, 54, 20}, bold, false);
    radio(SmoothButtonBox, SmoothButton, "SmoothButton1", QStringLiteral("Low"), {31, 195, 54, 20}, bold, false);
    radio(SmoothButtonBox, SmoothButton, "SmoothButton2", QStringLiteral("Mid"), {94, 176, 54, 20}, bold, false);
    radio(SmoothButtonBox, SmoothButton, "SmoothButton3", QStringLiteral("High"), {94, 195, 54, 20}, bold, false);
    // The button of the window in force (0.1 at start, "Low"): the one every
    // derivative is drawn with.
    if (const int shown = smoothingIndexOf(GlobalData_Data.SF); shown >= 0)
        SmoothButton->member(shown)->setChecked(true);

    const QFont plain = DesignFont::font(DefaultSize, false);
    SmoothButtonBox1 = groupBox(this, "SmoothButtonBox1", QStringLiteral("Import Time Format"), {168, 4, 158, 51},
                                SystemSize, true);
    Label15 = label(SmoothButtonBox1, "Label15", QStringLiteral("Start:"), {176, 26, 32, 20}, false);
    // 1900's starts checked as the century for imported dates.
    RadioButtonCent = new VRadioSet(this);
    radio(SmoothButtonBox1, RadioButtonCent, "RadioButtonCent0", QStringLiteral("1900's"), {209, 26, 55, 20}, plain,
          true)
        ->setChecked(true);
    radio(SmoothButtonBox1, RadioButtonCent, "RadioButtonCent1", QStringLiteral("2000's"), {269, 26, 55, 20}, plain,
          true);
    GroupBox1 = groupBox(this, "GroupBox1", QString(), {325, 4, 300, 51}, DefaultSize, false);
    Label17 = label(GroupBox1, "Label17", QStringLiteral("Format:"), {340, 24, 45, 20}, false);
    RadioButtonDayMon = new VRadioSet(this);
    radio(GroupBox1, RadioButtonDayMon, "RadioButtonDayMon0", QStringLiteral("dd/mm/yyyy"), {390, 24, 110, 20},
          plain, true);
    // mm/dd/yyyy starts checked, matching the Prod Start Date captions.
    radio(GroupBox1, RadioButtonDayMon, "RadioButtonDayMon1", QStringLiteral("mm/dd/yyyy"), {508, 24, 110, 20},
          plain, true)
        ->setChecked(true);

    LabelFileName = label(this, "LabelFileName", QString(), {637, 10, 456, 20}, true,
                          Qt::AlignRight | Qt::AlignVCenter);
    LabelFileName1 = label(this, "LabelFileName1", QString(), {637, 32, 456, 20}, true,
                           Qt::AlignRight | Qt::AlignVCenter);

    GroupBox7 = groupBox(this, "GroupBox7", QStringLiteral("Well-to-Well Interference Data"), {169, 63, 737, 268},
                         SystemSize, true);
    Label2 = label(GroupBox7, "Label2", QStringLiteral("Select Base Data"), {181, 93, 100, 20}, true);
    // All four lists are positioned in window coordinates through inBox, inside GroupBox7.
    PropListXAxis = list(GroupBox7, "PropListXAxis", {180, 118, 145, 200}, {1, 10});
    Label1 = label(GroupBox7, "Label1", QStringLiteral("Select Interference Data"), {335, 93, 146, 20}, true);
    PropListYAxis = list(GroupBox7, "PropListYAxis", {334, 118, 145, 200}, {1, 10});
    Label3 = label(GroupBox7, "Label3", QStringLiteral("Base Well "), {490, 78, 65, 20}, true);
    PropListWells = list(GroupBox7, "PropListWells", {488, 100, 410, 95}, {0.1, 5});
    Label13 = label(GroupBox7, "Label13", QStringLiteral("Prod Start Date (mm/dd/yyyy):"), {623, 77, 173, 20}, true);
    // The date fields take focus only by a click, start at 01/01/1900 and store each part through
    // StartDate_Commit.
    BaseMonth = field(GroupBox7, "BaseMonth", QStringLiteral("01"), {796, 75, 27, 23}, false);
    BaseDay = field(GroupBox7, "BaseDay", QStringLiteral("01"), {827, 75, 27, 23}, false);
    BaseYear = field(GroupBox7, "BaseYear", QStringLiteral("1900"), {858, 75, 40, 23}, false);
    Label6 = label(GroupBox7, "Label6", QStringLiteral("Interfering Well "), {490, 201, 101, 20}, true);
    PropListWells1 = list(GroupBox7, "PropListWells1", {488, 223, 410, 95}, {0.1, 5});
    Label14 = label(GroupBox7, "Label14", QStringLiteral("Prod Start Date (mm/dd/yyyy):"), {623, 200, 173, 20}, true);
    InterMonth = field(GroupBox7, "InterMonth", QStringLiteral("01"), {796, 198, 27, 23}, false);
    InterDay = field(GroupBox7, "InterDay", QStringLiteral("01"), {827, 198, 27, 23}, false);
    InterYear = field(GroupBox7, "InterYear", QStringLiteral("1900"), {858, 198, 40, 23}, false);

    GroupBox6 = groupBox(this, "GroupBox6", QStringLiteral("ANALYSIS"), {913, 63, 180, 268}, SystemSize, true);
    Label5 = label(GroupBox6, "Label5", QStringLiteral("Time to Interference (days)"), {943, 93, 123, 35}, true,
                   Qt::AlignCenter);
    Label5->setWordWrap(true);
    // The five ANALYSIS inputs are tab stops, unlike the date fields and the permeability output.
    IntDelay = field(GroupBox6, "IntDelay", QStringLiteral("0"), {950, 131, 108, 23}, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Label7 = label(GroupBox6, "Label7", QStringLiteral("Porosity(dec)"), {922, 170, 92, 20}, true, right);
    IntPoro = field(GroupBox6, "IntPoro", QStringLiteral("0"), {1015, 169, 62, 23}, true);
    Label8 = label(GroupBox6, "Label8", QStringLiteral("Viscosity(cp)"), {922, 196, 92, 20}, true, right);
    IntVis = field(GroupBox6, "IntVis", QStringLiteral("0"), {1015, 195, 62, 23}, true);
    Label9 = label(GroupBox6, "Label9", QStringLiteral("Comp(10⁻⁶/psi)"), {922, 222, 92, 20}, true, right);
    IntCt = field(GroupBox6, "IntCt", QStringLiteral("0"), {1015, 221, 62, 23}, true);
    Label10 = label(GroupBox6, "Label10", QStringLiteral("Distance(ft)"), {922, 248, 92, 20}, true, right);
    IntDist = field(GroupBox6, "IntDist", QStringLiteral("0"), {1015, 247, 62, 23}, true);
    Label11 = label(GroupBox6, "Label11", QStringLiteral("Estimated Permeability"), {934, 283, 75, 38}, true,
                    Qt::AlignCenter);
    Label11->setWordWrap(true);
    // Output only: it is bold, read-only and takes no focus.
    IntPerm = field(GroupBox6, "IntPerm", QStringLiteral("0"), {1011, 289, 73, 23}, false);
    IntPerm->setFont(DesignFont::font(SystemSize, true));
    IntPerm->setReadOnly(true);
    IntPerm->setFocusPolicy(Qt::NoFocus);

    // Keyboard order: the analysis inputs, then the format buttons.
    QWidget::setTabOrder(IntDelay, IntPoro);
    QWidget::setTabOrder(IntPoro, IntVis);
    QWidget::setTabOrder(IntVis, IntCt);
    QWidget::setTabOrder(IntCt, IntDist);

    // Called last, so every control the handlers attach to already exists.
    connectHandlers();
}

void PlotWindow::connectHandlers()
{
    Handlers::on(ButtonSaveImage, &VPushButton::Action, this, &PlotWindow::ButtonSaveImage_Action);
    Handlers::on(ButtonClear, &VPushButton::Action, this, &PlotWindow::ButtonClear_Action);
    Handlers::on(pNo, &VPopupMenu::Change, this, &PlotWindow::pNo_Change);
    // The database buttons, the smoothing buttons and the ANALYSIS fields.
    connectWellDataHandlers();

    // All six date fields share BaseYear_TextChange, whichever part they hold.
    for (VTextField *f : {BaseMonth, BaseDay, BaseYear, InterMonth, InterDay, InterYear})
        Handlers::on(f, &VTextField::TextChange, this, &PlotWindow::BaseYear_TextChange);
    // The three arrays run in parallel: index i gives a part together with its base and
    // interfering field.
    const DatePart parts[3] = {DatePart::Month, DatePart::Day, DatePart::Year};
    VTextField *base[3] = {BaseMonth, BaseDay, BaseYear};
    VTextField *inter[3] = {InterMonth, InterDay, InterYear};
    for (int i = 0; i < 3; ++i) {
        const DatePart part = parts[i];
        // Each lambda captures the part by value; false selects the base well and true the
        // interfering one.
        Handlers::on(base[i], &VTextField::Commit, this, [this, part] { StartDate_Commit(false, part); });
        Handlers::on(inter[i], &VTextField::Commit, this, [this, part] { StartDate_Commit(true, part); });
    }

    connectLists();
    connectFigure();
}

void PlotWindow::Event_Open()
{
    // RubberViews1 stays null until this runs, which Event_Resized allows for.
    RubberViews1 = std::make_unique<RubberViews>(this, DesignWidth, DesignHeight);
    move(526, 80);
    // Replaces the designed title with one that carries the version number.
    setWindowTitle(QStringLiteral("  Interference Analysis - Version: ") + GlobalData_Main.aVersionNumber);
    const QStringList names = ColumnLayout::offeredNames();
    // The loops fill indexes 0 through OfferedCount - 1, the bound passed to redim; names.at(k)
    // assumes offeredNames holds at least OfferedCount names.
    GlobalData_Data.outText_Data.redim(ColumnLayout::OfferedCount - 1);
    GlobalData_Data.outText_Units.redim(ColumnLayout::OfferedCount - 1);
    // Every offered column starts with empty units.
    for (int k = 0; k < ColumnLayout::OfferedCount; ++k)
        GlobalData_Data.outText_Units(k) = QString();
    for (int k = 0; k < ColumnLayout::OfferedCount; ++k)
        GlobalData_Data.outText_Data(k) = names.at(k);
}

void PlotWindow::Event_Resized()
{
    if (RubberViews1)
        RubberViews1->resize();
    // Font size 12 and row height 15 at every window size; sizes are design
    // pixels like the rest of the form.
    for (PropertyList *l : {PropListYAxis, PropListXAxis, PropListWells, PropListWells1}) {
        // Applied after the rubber-band resize, so these font and row settings are the ones left
        // in force.
        QFont f = l->font();
        f.setPixelSize(12);
        l->setFont(f);
        l->setDefaultRowHeight(15);
    }
}

void PlotWindow::Event_Close()
{
    ProgramEnd::closeDatabaseAndQuit();
}

void PlotWindow::ButtonSaveImage_Action()
{
    // Writes a PNG image of this window under a fixed file name.
    WindowCapture::CaptureWindow(this, 0, QStringLiteral("VX Interference WindowCapture.png"));
}

} // namespace corvinth
