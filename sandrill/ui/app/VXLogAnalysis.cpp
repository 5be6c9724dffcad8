/*
 * Builds and drives the main analysis window. The constructor creates a content widget under the
 * toolbar and fills it section by section, with every control placed in content design coordinates
 * by a small factory. It then sets the Tab order and the window size, and connects the handlers
 * last. One radio set over four group boxes holds indices 0..18, and hmParaChoice maps each index
 * to its box and model number. On open, RubberViews records the designed layout and fits it to the
 * current size; each resize lays out the toolbar and content again and calls it once more.
 */
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/ResultsGrid.h"

#include "platform/core/Handlers.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/CaptionFit.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/RubberViews.h"
#include "platform/core/VFailure.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/VTextField.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/core/parameters/WellNameStrip.h"
#include "sandrill/ui/models/LogModelActions.h"
#include "sandrill/ui/models/LogModelRestore.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

#include <array>

namespace sandrill {

namespace {

// Font sizes of the form are design pixels, and the face has the common
// sans-serif metrics the captions were laid out for, so every caption fits its
// designed width whatever the desktop's own interface font is.
QFont designFont(int size, bool bold = false, bool underline = false)
{
    QFont f = DesignFont::font(size, bold);
    // Italic is forced off and underline comes from the argument, so only the face, size and
    // weight are taken from DesignFont.
    f.setItalic(false);
    f.setUnderline(underline);
    return f;
}

// Places a control given in the content area's design coordinates inside its
// (already placed) parent.
void place(QWidget *w, QWidget *content, int x, int y, int width, int height)
{
    QWidget *parent = w->parentWidget();
    // The parent must be m_content or a widget inside it, already placed. Example: TextWellName at
    // design (99, 81) sits in WellInfoBox, whose origin maps to (20, 51) in the content, so it
    // gets local (79, 30).
    const QPoint origin = parent == content ? QPoint() : parent->mapTo(content, QPoint());
    w->setGeometry(x - origin.x(), y - origin.y(), width, height);
}

// Captions are right-aligned against their fields by default, unit captions are left-aligned after
// them, and column headings are centred.
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Builds the controls of one window; each factory names, places and styles a
// control with its designed values. Handlers are connected elsewhere, later.
class FormKit
{
public:
    explicit FormKit(QWidget *content) : m_content(content) {}

    // A grey, boxed backdrop that is a direct child of the content and holds one group box.
    QFrame *panel(const char *name, int x, int y, int w, int h)
    {
        auto *f = new QFrame(m_content);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::Box);
        f->setFrameShadow(QFrame::Plain);
        f->setLineWidth(1);
        QPalette pal = f->palette();
        const QColor grey(192, 192, 192);
        // Grey on black is set in every colour group, so the panel looks the same when the window
        // is inactive or disabled.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Window, grey);
            pal.setColor(group, QPalette::WindowText, Qt::black);
        }
        // Fields on the panel keep black on white whatever the system scheme.
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Base, Qt::white);
            pal.setColor(group, QPalette::Text, Qt::black);
            pal.setColor(group, QPalette::ButtonText, Qt::black);
        }
        f->setPalette(pal);
        // Without this, a child frame does not fill itself with the Window colour, and the grey
        // would not show.
        f->setAutoFillBackground(true);
        // Panels never take focus, so Tab does not stop on them.
        f->setFocusPolicy(Qt::NoFocus);
        place(f, m_content, x, y, w, h);
        return f;
    }

    QGroupBox *group(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h)
    {
        auto *g = new QGroupBox(caption, parent);
        g->setObjectName(QLatin1String(name));
        g->setFont(designFont(14, true));
        g->setFlat(false);
        place(g, m_content, x, y, w, h);
        return g;
    }

    QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h,
                  Qt::Alignment align = kRight, int size = 12)
    {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setFont(designFont(size));
        l->setAlignment(align);
        // Plain text, so a caption containing "<" or "&" is shown as typed and never read as
        // markup.
        l->setTextFormat(Qt::PlainText);
        // A caption longer than its designed width is cut off, not moved to a second line.
        l->setWordWrap(false);
        place(l, m_content, x, y, w, h);
        return l;
    }

    QLabel *heading(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
    {
        QLabel *l = label(parent, name, text, x, y, w, h, kLeft);
        // Replaces the font that label set: the heading is bold and underlined at 12,
        // left-aligned.
        l->setFont(designFont(12, true, true));
        return l;
    }

    VTextField *field(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
    {
        auto *t = new VTextField(text, parent);
        t->setObjectName(QLatin1String(name));
        t->setFont(designFont(12));
        // Values are centred in their fields.
        t->setAlignment(Qt::AlignHCenter);
        // StrongFocus makes the field a Tab stop; buildTabOrder sets the order, not the order of
        // creation.
        t->setFocusPolicy(Qt::StrongFocus);
        place(t, m_content, x, y, w, h);
        return t;
    }

    // A field that shows a value but is never reached by Tab.
    VTextField *display(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
    {
        VTextField *t = field(parent, name, text, x, y, w, h);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::ClickFocus);
        return t;
    }

    VPushButton *button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h,
                        int size = 12, bool bold = false)
    {
        auto *b = new VPushButton(caption, parent);
        b->setObjectName(QLatin1String(name));
        b->setFont(designFont(size, bold));
        // ClickFocus keeps every button out of the Tab cycle.
        b->setFocusPolicy(Qt::ClickFocus);
        // Both default-button flags are off, so pressing Enter in a field presses no button.
        b->setAutoDefault(false);
        b->setDefault(false);
        place(b, m_content, x, y, w, h);
        return b;
    }

    // A model box: its members and Info button start right under the caption,
    // so the frame runs through the caption as the form has it, not below it.
    QGroupBox *modelBox(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h)
    {
        QGroupBox *g = group(parent, name, caption, x, y, w, h);
        // The margin-top reserves room above the border, and placing the title in that margin puts
        // the caption on the top line, where its grey background hides the line behind it.
        g->setStyleSheet(QStringLiteral("QGroupBox { margin-top: 8px; border: 1px solid rgb(160, 160, 160);"
                                        " border-radius: 2px; }"
                                        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                        " left: 4px; padding: 0px 2px; background-color: rgb(192, 192, 192); color: black; }"
                                        // The members stand on the panel's grey in either appearance.
                                        "QRadioButton, QLabel { color: black; }"
                                        // A sheet on the box styles its members too: a member the import
                                        // disables keeps a readable grey caption.
                                        "QRadioButton:disabled { color: rgb(120, 120, 120); }"));
        return g;
    }

    QRadioButton *radio(QWidget *parent, const QString &caption, int index, int x, int y, int w)
    {
        auto *r = new QRadioButton(caption, parent);
        // The object name carries the set index, so the Minimum member is HMParaButton_12.
        r->setObjectName(QStringLiteral("HMParaButton_%1").arg(index));
        r->setFont(designFont(12));
        r->setFocusPolicy(Qt::ClickFocus);
        // Every member is 20 high; only its width varies.
        place(r, m_content, x, y, w, 20);
        return r;
    }

private:
    // Parent of each panel, and the frame that every design coordinate passed to the factories is
    // measured in.
    QWidget *m_content;
};

// Unit caption shared by the three sonic labels: LabelSh7, LabelSh9 and LabelSh10.
const QString kMicroSecPerFt = QStringLiteral("\u00B5s/ft");

// Field k (1..6) of one row of the evaluation table.
VTextField *evaluationColumn(int k, const std::array<VTextField *, 6> &fields)
{
    // k counts from 1, the Well column, to 6, interval 5. Any other k throws instead of reading
    // past the array. Example: k = 3 returns fields[2], the Interval 2 field.
    if (k < 1 || k > 6)
        throw VFailure::outOfBounds(k, 6);
    return fields[k - 1];
}

} // namespace

// RubberViews1 starts empty; it records the layout only in Event_Open, once every control is built
// and placed.
VXLogAnalysis::VXLogAnalysis(QWidget *parent) : VWindow(parent), RubberViews1(std::make_unique<RubberViews>())
{
    setObjectName(QStringLiteral("VXLogAnalysis"));
    setWindowTitle(QStringLiteral("  Jorwick"));

    // Every control lives in m_content rather than on the window itself, so the toolbar can sit
    // above them and the design coordinates begin below it.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("VXLogAnalysisContent"));

    // The order matters: buildFrame creates the toolbar whose height sizes the window below, and
    // buildTabOrder needs every field of the earlier steps, including TextBot3 and TextBot5, which
    // buildLogData creates last.
    buildFrame();
    buildWellInformation();
    buildShaleParameters();
    buildAnalysisParameters();
    buildWaterResistivity();
    buildLogData();
    buildModelChoices();
    buildTabOrder();

    // The content area keeps its design size; the toolbar sits above it.
    setDesignSize(DesignWidth, DesignHeight + MainToolbar->sizeHint().height());
    // The window can shrink far below design size; Event_Resized then lays out the content again
    // and calls RubberViews1->resize().
    setMinimumSize(64, 64);
    // Places the toolbar and content once now; Event_Resized repeats this on every resize.
    layoutContent();

    // Designed values are all in place: only now may edits reach the handlers.
    connectHandlers();
}

// Defined here, where RubberViews.h is included, so the unique_ptr member's deleter sees a
// complete RubberViews.
VXLogAnalysis::~VXLogAnalysis() = default;

// ---------------------------------------------------------------------------
// Building the form
// ---------------------------------------------------------------------------

void VXLogAnalysis::buildFrame()
{
    // Each build step makes its own kit; a kit holds only the content pointer, so the kits are
    // interchangeable.
    FormKit kit(m_content);

    Popup_Units = new VPopupMenu(m_content);
    Popup_Units->setObjectName(QStringLiteral("Popup_Units"));
    Popup_Units->addRow(QStringLiteral("Oilfield"));
    Popup_Units->addRow(QStringLiteral("Metric"));
    Popup_Units->setCurrentIndex(0);
    Popup_Units->setFocusPolicy(Qt::NoFocus);
    place(Popup_Units, m_content, 159, 15, 82, 22);
    // Hidden, so the units stay at Oilfield, index 0, unless code changes them; its Change handler
    // is still connected.
    Popup_Units->setVisible(false);

    // The toolbar is a child of the window, not of m_content, and layoutContent alone gives it its
    // place across the top.
    MainToolbar = new MainWindowToolbar(this);
    MainToolbar->setObjectName(QStringLiteral("MainToolbar"));
    // Neither movable nor floatable, so the geometry from layoutContent is the only place it ever
    // has.
    MainToolbar->setMovable(false);
    MainToolbar->setFloatable(false);

    RunLogResultsListbox = new PropertyList2(m_content);
    RunLogResultsListbox->setObjectName(QStringLiteral("RunLogResultsListbox"));
    place(RunLogResultsListbox, m_content, 538, 462, 607, 302);
    RunLogResultsListbox->setColumnCount(7);
    // The labels take 22 percent and Well plus Interval 1..5 take 13 each: 22 + 6 × 13 = 100.
    RunLogResultsListbox->setColumnWidthsPercent({22, 13, 13, 13, 13, 13, 13});
    // Headings and row labels as designed; ResultsGrid::reset rebuilds them, with row kind 1, for
    // a new log or run.
    ResultsGrid::design(RunLogResultsListbox);
    RunLogResultsListbox->setDefaultRowHeight(20);
    RunLogResultsListbox->setFont(designFont(12));
    RunLogResultsListbox->setSortingEnabled(false);
    RunLogResultsListbox->setSelectionBehavior(QAbstractItemView::SelectRows);
    RunLogResultsListbox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RunLogResultsListbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RunLogResultsListbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RunLogResultsListbox->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Row numbers are hidden because column 0 already carries the row labels.
    RunLogResultsListbox->verticalHeader()->setVisible(false);
    RunLogResultsListbox->setShowGrid(true);
    RunLogResultsListbox->setFocusPolicy(Qt::ClickFocus);
    // Tab leaves the grid instead of stepping from cell to cell.
    RunLogResultsListbox->setTabKeyNavigation(false);

    LabelResults = kit.label(m_content, "LabelResults",
                             QStringLiteral("Analysis Results - Interval Weighted Averages"), 542, 430, 597, 30,
                             kCentre);
    // The results caption is 20 bold, in place of the kit's 12.
    LabelResults->setFont(designFont(20, true));
    Appearance::keepDesignedColor(LabelResults, QPalette::WindowText, Qt::black);
}

void VXLogAnalysis::buildWellInformation()
{
    FormKit kit(m_content);
    // The panel is at (16, 50) and the group at (20, 51), so place() gives the group local (4, 1)
    // inside its panel.
    Rectangle4 = kit.panel("Rectangle4", 16, 50, 256, 246);
    WellInfoBox = kit.group(Rectangle4, "WellInfoBox", QStringLiteral("Well Information"), 20, 51, 249, 243);
    // The group box is the parent of every member, while their coordinates stay in content design
    // units.
    QWidget *box = WellInfoBox;

    TextWellName = kit.field(box, "TextWellName", QString(), 99, 81, 150, 22);
    TextLocation = kit.field(box, "TextLocation", QString(), 99, 106, 150, 22);
    LabelLocation = kit.label(box, "LabelLocation", QStringLiteral("Location"), 31, 106, 60, 22);
    LabelWellName = kit.label(box, "LabelWellName", QStringLiteral("Well Name"), 31, 81, 60, 22);
    TextFieldName = kit.field(box, "TextFieldName", QString(), 99, 132, 150, 22);
    LabelField = kit.label(box, "LabelField", QStringLiteral("Field"), 31, 132, 60, 22);
    TextZone = kit.field(box, "TextZone", QString(), 99, 158, 150, 22);
    LabelZone = kit.label(box, "LabelZone", QStringLiteral("Zone"), 31, 158, 60, 22);
    TextKBElev = kit.field(box, "TextKBElev", QString(), 99, 184, 60, 22);
    LabelKBElev = kit.label(box, "LabelKBElev", QStringLiteral("KB Elev"), 31, 184, 60, 22);
    LabeKBElevft = kit.label(box, "LabeKBElevft", QStringLiteral("feet"), 166, 184, 50, 22, kLeft);
    LabelDate = kit.label(box, "LabelDate", QStringLiteral("Date"), 31, 210, 60, 22);
    TextDate = kit.field(box, "TextDate", QString(), 99, 210, 150, 22);
    LabelComments = kit.label(box, "LabelComments", QStringLiteral("Comments"), 31, 236, 60, 22);

    TextComments = new VTextArea(box);
    TextComments->setObjectName(QStringLiteral("TextComments"));
    TextComments->setFont(designFont(12));
    // Tab moves focus on instead of typing a tab, so the Tab order continues from Comments to
    // Gamma Ray Clean.
    TextComments->setTabChangesFocus(true);
    TextComments->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextComments->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TextComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextComments->setFocusPolicy(Qt::StrongFocus);
    place(TextComments, m_content, 98, 236, 165, 41);
}

void VXLogAnalysis::buildShaleParameters()
{
    FormKit kit(m_content);
    Rectangle5 = kit.panel("Rectangle5", 277, 50, 256, 226);
    ShaleParameterBox =
        kit.group(Rectangle5, "ShaleParameterBox", QStringLiteral("Shale Parameters"), 280, 51, 249, 223);
    QWidget *box = ShaleParameterBox;

    // Lines at tops 86, 108, 132, 154, 178, 200, 225; captions end at 422.
    TextDenShale = kit.field(box, "TextDenShale", QStringLiteral("0.03"), 429, 200, 50, 22);
    TextSPShale = kit.field(box, "TextSPShale", QStringLiteral("100"), 429, 154, 50, 22);
    TextGRShale = kit.field(box, "TextGRShale", QStringLiteral("100"), 429, 108, 50, 22);
    TextSPClean = kit.field(box, "TextSPClean", QStringLiteral("0"), 429, 132, 50, 22);
    LabelNeuSh = kit.label(box, "LabelNeuSh", QStringLiteral("Neutron Porosity Shale"), 291, 178, 131, 22);
    LabelDenSh = kit.label(box, "LabelDenSh", QStringLiteral("Density Porosity Shale"), 291, 200, 131, 22);
    LabelSPSh = kit.label(box, "LabelSPSh", QStringLiteral("SP Shale"), 313, 154, 109, 22);
    LabelSPCl = kit.label(box, "LabelSPCl", QStringLiteral("SP Clean"), 313, 132, 109, 22);
    LabelGRSh = kit.label(box, "LabelGRSh", QStringLiteral("Gamma Ray Shale"), 313, 108, 109, 22);
    TextGRClean = kit.field(box, "TextGRClean", QStringLiteral("0"), 429, 86, 50, 22);
    LabelGRCl = kit.label(box, "LabelGRCl", QStringLiteral("Gamma Ray Clean"), 313, 86, 109, 22);
    LabelSonSh = kit.label(box, "LabelSonSh", QStringLiteral("Sonic \u2206T Shale"), 297, 225, 125, 22);
    TextSonShale = kit.field(box, "TextSonShale", QStringLiteral("135"), 429, 225, 50, 22);
    TextNeuShale = kit.field(box, "TextNeuShale", QStringLiteral("0.45"), 429, 178, 50, 22);
    // Unit captions start just right of the fields' right edge, 429 + 50 = 479.
    LabelSh1 = kit.label(box, "LabelSh1", QStringLiteral("API"), 481, 86, 30, 22, kLeft);
    LabelSh2 = kit.label(box, "LabelSh2", QStringLiteral("API"), 481, 108, 30, 22, kLeft);
    LabelSh3 = kit.label(box, "LabelSh3", QStringLiteral("mV"), 481, 132, 30, 22, kLeft);
    LabelSh4 = kit.label(box, "LabelSh4", QStringLiteral("mV"), 481, 154, 30, 22, kLeft);
    LabelSh5 = kit.label(box, "LabelSh5", QStringLiteral("dec"), 480, 178, 30, 22, kLeft);
    LabelSh6 = kit.label(box, "LabelSh6", QStringLiteral("dec"), 480, 200, 30, 22, kLeft);
    LabelSh7 = kit.label(box, "LabelSh7", kMicroSecPerFt, 480, 225, 37, 22, kLeft);
}

void VXLogAnalysis::buildAnalysisParameters()
{
    FormKit kit(m_content);
    Rectangle6 = kit.panel("Rectangle6", 16, 303, 256, 372);
    PriceBox1 = kit.group(Rectangle6, "PriceBox1", QStringLiteral("Analysis Parameters"), 19, 304, 249, 369);
    QWidget *box = PriceBox1;

    TextSonWater = kit.field(box, "TextSonWater", QStringLiteral("189"), 146, 365, 50, 22);
    LabelSonMat = kit.label(box, "LabelSonMat", QStringLiteral("Sonic \u2206T Matrix"), 56, 387, 85, 22);
    TextSonMatrix = kit.field(box, "TextSonMatrix", QStringLiteral("55.5"), 146, 387, 50, 22);
    LabelSonWat = kit.label(box, "LabelSonWat", QStringLiteral("Sonic \u2206T Water"), 56, 365, 85, 22);
    // Section headings inside the group are bold, underlined labels from kit.heading.
    LabelLog1 = kit.heading(box, "LabelLog1", QStringLiteral("Net Pay Cutoffs"), 26, 492, 89, 22);
    TextVshCutoff = kit.field(box, "TextVshCutoff", QStringLiteral("0.6"), 64, 523, 40, 20);
    LabelVshCO = kit.label(box, "LabelVshCO", QStringLiteral("Vsh<="), 21, 521, 42, 22);
    LabelSWCO = kit.label(box, "LabelSWCO", QStringLiteral("Sw<="), 106, 523, 36, 22);
    TextSWCutoff = kit.field(box, "TextSWCutoff", QStringLiteral("0.6"), 144, 525, 40, 20);
    LabelLog2 = kit.heading(box, "LabelLog2", QStringLiteral("Reservoir Parameters"), 26, 559, 156, 22);
    LabelPoroCO = kit.label(box, "LabelPoroCO", QStringLiteral("PHI>="), 186, 523, 36, 22);
    TextPoroCutoff = kit.field(box, "TextPoroCutoff", QStringLiteral("0.01"), 224, 524, 40, 20);
    LabelSh9 = kit.label(box, "LabelSh9", kMicroSecPerFt, 198, 365, 37, 22, kLeft);
    LabelSh10 = kit.label(box, "LabelSh10", kMicroSecPerFt, 198, 387, 37, 22, kLeft);
    // Area, Bo and Bg have no designed value and start empty.
    TextResArea = kit.field(box, "TextResArea", QString(), 128, 589, 50, 22);
    TextOilBo = kit.field(box, "TextOilBo", QString(), 128, 615, 50, 22);
    TextGasBg = kit.field(box, "TextGasBg", QString(), 123, 641, 60, 22);
    LabelBo = kit.label(box, "LabelBo", QStringLiteral("Oil Bo"), 39, 615, 85, 22);
    LabelArea = kit.label(box, "LabelArea", QStringLiteral("Reservoir Area"), 39, 589, 85, 22);
    LabelBg = kit.label(box, "LabelBg", QStringLiteral("Gas Bg"), 34, 641, 85, 22);
    LabelAcres = kit.label(box, "LabelAcres", QStringLiteral("Acres"), 181, 589, 58, 22, kLeft);
    LabelAcres1 = kit.label(box, "LabelAcres1", QStringLiteral("vol/vol"), 181, 615, 58, 22, kLeft);
    LabelAcres2 = kit.label(box, "LabelAcres2", QStringLiteral("vol/vol"), 186, 642, 58, 22, kLeft);
    // The a, m and n captions share one line, each right-aligned just left of its 40-wide field.
    LabelWaterN = kit.label(box, "LabelWaterN", QStringLiteral("n="), 185, 331, 22, 22);
    LabelWaterM = kit.label(box, "LabelWaterM", QStringLiteral("m="), 107, 331, 28, 22);
    LabelWaterA = kit.label(box, "LabelWaterA", QStringLiteral("a="), 41, 332, 22, 22);
    TextWaterN = kit.field(box, "TextWaterN", QStringLiteral("2"), 209, 333, 40, 20);
    TextWaterM = kit.field(box, "TextWaterM", QStringLiteral("2.15"), 137, 333, 40, 20);
    TextWaterA = kit.field(box, "TextWaterA", QStringLiteral("0.62"), 65, 334, 40, 20);
    TextrhoWater = kit.field(box, "TextrhoWater", QStringLiteral("1.0"), 146, 417, 50, 22);
    LabelrhoMat = kit.label(box, "LabelrhoMat", QStringLiteral("rho Matrix"), 56, 439, 85, 22);
    TextrhoMatrix = kit.field(box, "TextrhoMatrix", QStringLiteral("2.65"), 146, 439, 50, 22);
    LabelrhoWat = kit.label(box, "LabelrhoWat", QStringLiteral("rho Fluid"), 56, 417, 85, 22);
    Labelrhow = kit.label(box, "Labelrhow", QStringLiteral("g/cc"), 198, 417, 37, 22, kLeft);
    Labelrhoma = kit.label(box, "Labelrhoma", QStringLiteral("g/cc"), 198, 439, 37, 22, kLeft);
    LabelSh8 = kit.label(box, "LabelSh8", QStringLiteral("ohm-m"), 197, 467, 45, 22, kLeft);
    TextResShale = kit.field(box, "TextResShale", QStringLiteral("5"), 146, 467, 50, 22);
    // The caption of TextResShale belongs to the panel, not to the group.
    LabelResSh = kit.label(Rectangle6, "LabelResSh", QStringLiteral("Shale Resistivity"), 39, 467, 100, 22);
}

void VXLogAnalysis::buildWaterResistivity()
{
    FormKit kit(m_content);
    Rectangle7 = kit.panel("Rectangle7", 277, 283, 256, 392);
    WateraBox = kit.group(Rectangle7, "WateraBox", QStringLiteral("Water Resistivity"), 280, 284, 249, 389);
    QWidget *box = WateraBox;

    LabelNeutronw =
        kit.label(box, "LabelNeutronw", QStringLiteral("Neutron Porosity in Water Zone"), 293, 381, 170, 22);
    TextDensityW = kit.field(box, "TextDensityW", QString(), 468, 404, 40, 22);
    TextNeutronW = kit.field(box, "TextNeutronW", QString(), 468, 381, 40, 22);
    TextRo = kit.field(box, "TextRo", QString(), 468, 358, 40, 22);
    LabelRo = kit.label(box, "LabelRo", QStringLiteral("Resistivity in  Water Zone"), 293, 358, 170, 22);
    LabelLog = kit.heading(box, "LabelLog", QStringLiteral("Rw From Logs"), 286, 336, 89, 22);
    LabelRw_Log = kit.label(box, "LabelRw_Log", QStringLiteral("Rw_Log"), 339, 436, 53, 22);
    // A display field: read-only and never reached by Tab, so only code fills Rw_Log.
    TextRwLog = kit.display(box, "TextRwLog", QString(), 397, 436, 61, 22);
    LabelSal = kit.heading(box, "LabelSal", QStringLiteral("Rw From Salinity"), 286, 521, 107, 22);
    LabelTemp =
        kit.label(box, "LabelTemp", QStringLiteral("Interval temperature, \u02DAF"), 292, 568, 170, 22);
    LabelNACL = kit.label(box, "LabelNACL", QStringLiteral("Water Salinity (ppmNACL)"), 292, 545, 170, 22);
    TextTemp = kit.field(box, "TextTemp", QString(), 472, 568, 40, 22);
    TextNACL = kit.field(box, "TextNACL", QString(), 467, 545, 50, 22);
    LabelRw_Salinity = kit.label(box, "LabelRw_Salinity", QStringLiteral("Rw_Salinity"), 316, 601, 75, 22);
    // Rw_Salinity is a display field as well, written only by code.
    TextRwSalinity = kit.display(box, "TextRwSalinity", QString(), 396, 601, 61, 22);
    LabelDensityw =
        kit.label(box, "LabelDensityw", QStringLiteral("Density Porosity in Water Zone"), 293, 404, 170, 22);
}

void VXLogAnalysis::buildLogData()
{
    FormKit kit(m_content);
    Rectangle8 = kit.panel("Rectangle8", 538, 50, 607, 226);
    Flood = kit.group(Rectangle8, "Flood", QStringLiteral("Log Data"), 540, 51, 602, 225);
    QWidget *box = Flood;

    // Columns 1..6 (Well, intervals 1..5) at lefts 686 + 72 (k - 1).
    auto colX = [](int k) { return 686 + 72 * (k - 1); };
    // Each lambda fixes one table row: headings at y 66, tops at 86 starting at "0", bottoms at
    // 109 starting empty, Rw at 132.
    auto heading = [&](const char *name, int k, const QString &text) {
        return kit.label(box, name, text, colX(k), 66, 60, 22, kCentre);
    };
    auto top = [&](const char *name, int k) { return kit.field(box, name, QStringLiteral("0"), colX(k), 86, 60, 22); };
    auto bot = [&](const char *name, int k) { return kit.field(box, name, QString(), colX(k), 109, 60, 22); };
    auto rw = [&](const char *name, int k, const QString &text) {
        return kit.field(box, name, text, colX(k), 132, 60, 22);
    };

    LabelInt1 = heading("LabelInt1", 1, QStringLiteral("Well"));
    TextTop1 = top("TextTop1", 1);
    TextBot1 = bot("TextBot1", 1);
    // Only the Well column's Rw has a designed value; Event_Open writes the same 0.2 into
    // LA_RW(1).
    TextRW1 = rw("TextRW1", 1, QStringLiteral("0.2"));
    LabelInt2 = heading("LabelInt2", 2, QStringLiteral("Interval 1"));
    TextBot2 = bot("TextBot2", 2);
    TextRW2 = rw("TextRW2", 2, QString());
    TextTop2 = top("TextTop2", 2);
    LabelInt3 = heading("LabelInt3", 3, QStringLiteral("Interval 2"));
    TextRW3 = rw("TextRW3", 3, QString());
    TextTop3 = top("TextTop3", 3);
    LabelInt4 = heading("LabelInt4", 4, QStringLiteral("Interval 3"));
    TextBot4 = bot("TextBot4", 4);
    TextRW4 = rw("TextRW4", 4, QString());
    TextTop4 = top("TextTop4", 4);
    LabelInt5 = heading("LabelInt5", 5, QStringLiteral("Interval 4"));
    TextRW5 = rw("TextRW5", 5, QString());
    TextTop5 = top("TextTop5", 5);
    LabelInt6 = heading("LabelInt6", 6, QStringLiteral("Interval 5"));
    TextBot6 = bot("TextBot6", 6);
    TextRW6 = rw("TextRW6", 6, QString());
    TextTop6 = top("TextTop6", 6);

    // Only code writes the depth range of the whole zone.
    for (VTextField *f : {TextTop1, TextBot1}) {
        // Disabled as well as read-only, so neither typing nor a click puts a cursor in them.
        f->setReadOnly(true);
        f->setEnabled(false);
        // The import writes depths with up to four decimals here.
        CaptionFit::field(f, QStringLiteral("0000.0000"));
    }

    // A group nested in Flood: place() shifts its members by the group's own origin in the
    // content, (544, 172).
    LogAssignments = kit.group(box, "LogAssignments", QStringLiteral("Log Assignments"), 544, 172, 594, 100);
    QWidget *la = LogAssignments;
    // The caption of LabelPress gives the meaning of -99, and every assignment display starts with
    // it.
    const QString unassigned = QStringLiteral("-99");
    TextDepth = kit.display(la, "TextDepth", unassigned, 609, 221, 55, 22);
    TextGR = kit.display(la, "TextGR", unassigned, 712, 212, 55, 22);
    TextSP = kit.display(la, "TextSP", unassigned, 712, 234, 55, 22);
    sMin7 = kit.label(la, "sMin7", QStringLiteral("SP"), 676, 234, 34, 22);
    sMin6 = kit.label(la, "sMin6", QStringLiteral("GR"), 676, 212, 34, 22);
    sMin5 = kit.label(la, "sMin5", QStringLiteral("Depth"), 564, 221, 43, 22);
    sMin8 = kit.label(la, "sMin8", QStringLiteral("rho-b"), 770, 200, 58, 22);
    sMin9 = kit.label(la, "sMin9", QStringLiteral("Neutron"), 770, 222, 58, 22);
    TextNeut = kit.display(la, "TextNeut", unassigned, 832, 222, 55, 22);
    TextDens = kit.display(la, "TextDens", unassigned, 832, 200, 55, 22);
    sMin10 = kit.label(la, "sMin10", QStringLiteral("Sonic \u2206T"), 770, 244, 58, 22);
    TextSon = kit.display(la, "TextSon", unassigned, 832, 244, 55, 22);
    sMin11 = kit.label(la, "sMin11", QStringLiteral("NMR-PHI"), 1002, 200, 66, 22);
    TextPoro = kit.display(la, "TextPoro", unassigned, 1072, 200, 55, 22);
    sMin12 = kit.label(la, "sMin12", QStringLiteral("Rt"), 908, 211, 34, 22);
    sMin13 = kit.label(la, "sMin13", QStringLiteral("Rxo"), 908, 233, 34, 22);
    TextRxo = kit.display(la, "TextRxo", unassigned, 944, 233, 55, 22);
    TextRt = kit.display(la, "TextRt", unassigned, 944, 211, 55, 22);
    LabelPress = kit.label(la, "LabelPress", QStringLiteral("-99 = not assigned"), 548, 252, 99, 20, kCentre, 10);
    sMin16 = kit.label(la, "sMin16", QStringLiteral("NMR-Perm"), 1002, 222, 66, 22);
    TextPerm = kit.display(la, "TextPerm", unassigned, 1072, 222, 55, 22);
    LabelPress1 = kit.label(la, "LabelPress1", QStringLiteral("Assigned in Log Data Window"), 548, 192, 147, 20,
                            kCentre, 10);
    // The one assignment the engineer types; still not a Tab stop.
    TextSWext = kit.field(la, "TextSWext", unassigned, 1071, 244, 55, 23);
    TextSWext->setFocusPolicy(Qt::ClickFocus);
    sMin17 = kit.label(la, "sMin17", QStringLiteral("Sw-ext"), 1004, 244, 64, 22);

    LabelIntRw = kit.label(box, "LabelIntRw", QStringLiteral("Water Resistivity, Rw"), 545, 132, 133, 22);
    LabelIntBot = kit.label(box, "LabelIntBot", QStringLiteral("Interval Bottom"), 545, 109, 133, 22);
    LabelIntTop = kit.label(box, "LabelIntTop", QStringLiteral("Interval Top"), 545, 86, 133, 22);
    // These two bottoms are created after the rest of the table; buildTabOrder still puts them in
    // column order.
    TextBot3 = bot("TextBot3", 3);
    TextBot5 = bot("TextBot5", 5);

    const char *clearNames[] = {"ClearButton1", "ClearButton2", "ClearButton3", "ClearButton4", "ClearButton5"};
    const QString clearCaptions[] = {QStringLiteral("Clear All"), QStringLiteral("Clear 2 to 5"),
                                     QStringLiteral("Clear 3 to 5"), QStringLiteral("Clear 4 to 5"),
                                     QStringLiteral("Clear 5 to 5")};
    // Addresses of the five members, so one loop can create and store all the buttons.
    VPushButton **clear[] = {&ClearButton1, &ClearButton2, &ClearButton3, &ClearButton4, &ClearButton5};
    for (int n = 0; n < 5; ++n)
        *clear[n] = kit.button(box, clearNames[n], clearCaptions[n], colX(n + 2), 158, 60, 18, 10);

    RunJRWButton = kit.button(m_content, "RunJRWButton", QStringLiteral("Jorwick"), 538, 11, 187, 30, 16, true);
    // Hidden, although connectHandlers still wires its Action.
    RunJRWButton->setVisible(false);
    ChangedbButton =
        kit.button(m_content, "ChangedbButton", QStringLiteral("Change VX dB"), 22, 14, 108, 25, 12, true);
    // Starts with no text; it is bold and right-aligned against the top right of the content.
    sCoordinates5 = kit.label(m_content, "sCoordinates5", QString(), 769, 17, 374, 18, kRight);
    sCoordinates5->setFont(designFont(12, true));
    ButtonSaveImage =
        kit.button(m_content, "ButtonSaveImage", QStringLiteral("Capture Screen"), 22, 743, 115, 22, 12, true);
}

void VXLogAnalysis::buildModelChoices()
{
    FormKit kit(m_content);
    Rectangle3 = kit.panel("Rectangle3", 538, 283, 607, 139);

    ShaleBox = kit.modelBox(Rectangle3, "ShaleBox", QStringLiteral("Shale Model"), 542, 284, 150, 137);
    ShaleInfo = kit.button(ShaleBox, "ShaleInfo", QStringLiteral("Info"), 654, 297, 30, 19);
    // Members stand 20 apart in index order, from the box's first line.
    const struct
    {
        int index;
        const char16_t *caption;
    } shale[] = {{12, u"Minimum"}, {11, u"N-D CrossPlot"}, {10, u"SP"}, {9, u"Clavier"}, {8, u"Gamma Ray"}};
    for (const auto &m : shale) {
        // Gamma Ray (index 8) comes first at y 308, and Minimum (index 12) comes last at 308 + 4 ×
        // 20 = 388.
        const int row = m.index - 8;
        m_hmMembers[m.index] = kit.radio(ShaleBox, QString::fromUtf16(m.caption), m.index, 562, 308 + 20 * row,
                                         m.index == 8 ? 87 : 97);
    }

    PorosityBox = kit.modelBox(Rectangle3, "PorosityBox", QStringLiteral("Porosity Model"), 696, 284, 150, 137);
    const struct
    {
        int index;
        const char16_t *caption;
    } porosity[] = {{17, u"N-D Shaley Sand"}, {16, u"N-D CrossPlot"}, {15, u"Neutron"},
                    {14, u"Density"},         {13, u"Sonic"},         {18, u"NMR phi"}};
    // Six members in a box of 137: 19 apart keeps the last inside the frame.
    for (const auto &m : porosity) {
        const int row = m.index - 13;
        // Sonic (index 13) is at y 302, and NMR phi (index 18) is at 302 + 5 × 19 = 397.
        m_hmMembers[m.index] = kit.radio(PorosityBox, QString::fromUtf16(m.caption), m.index, 718, 302 + 19 * row, 115);
    }

    WaterSatBox = kit.modelBox(Rectangle3, "WaterSatBox", QStringLiteral("Saturation Model"), 850, 284, 150, 137);
    SWInfo = kit.button(WaterSatBox, "SWInfo", QStringLiteral("Info"), 960, 394, 30, 19);
    // Archie, Simandoux and Poupon stand at y 320, 340 and 360; index 2 has no member in any box.
    m_hmMembers[3] = kit.radio(WaterSatBox, QStringLiteral("Poupon"), 3, 886, 360, 103);
    m_hmMembers[1] = kit.radio(WaterSatBox, QStringLiteral("Simandoux"), 1, 886, 340, 103);
    m_hmMembers[0] = kit.radio(WaterSatBox, QStringLiteral("Archie"), 0, 886, 320, 103);

    PermBox = kit.modelBox(Rectangle3, "PermBox", QStringLiteral("Perm Model"), 1004, 284, 136, 137);
    PermInfo = kit.button(PermBox, "PermInfo", QStringLiteral("Info"), 1091, 394, 30, 19);
    TextCValue = kit.field(PermBox, "TextCValue", QStringLiteral("1"), 1088, 362, 38, 20);
    // ClickFocus keeps the calibration field out of the Tab cycle.
    TextCValue->setFocusPolicy(Qt::ClickFocus);
    LabelCValue = kit.label(PermBox, "LabelCValue", QStringLiteral("Calibration="), 1014, 362, 72, 20);
    // Wyllie at y 309 and Timur at 329; indices 6 and 7 have no member in any box.
    m_hmMembers[5] = kit.radio(PermBox, QStringLiteral("Timur"), 5, 1039, 329, 77);
    m_hmMembers[4] = kit.radio(PermBox, QStringLiteral("Wyllie"), 4, 1039, 309, 77);

    // Designed selection. The porosity box shows the model the analysis starts
    // with (N-D Shaley Sand), so window and data model agree before any edit.
    for (int index : {12, 17, 0, 4})
        m_hmMembers[index]->setChecked(true);

    // One set over all four boxes; its index is the member's fixed index.
    HMParaButton = new VRadioSet(this);
    HMParaButton->setObjectName(QStringLiteral("HMParaButton"));
    // All 19 indices, 0..18, are added in order, gaps 2, 6 and 7 included.
    for (int index = 0; index <= 18; ++index) {
        QRadioButton *member = m_hmMembers[index];
        if (!member) {
            // Stand-in for an index the set leaves out: hidden, disabled, in no box.
            member = new QRadioButton(m_content);
            member->setObjectName(QStringLiteral("HMParaButton_unused_%1").arg(index));
            // Not auto-exclusive, so it takes no part in the exclusivity of m_content's radio
            // buttons, and being disabled it cannot be clicked.
            member->setAutoExclusive(false);
            member->setEnabled(false);
            member->setFocusPolicy(Qt::NoFocus);
            member->setGeometry(0, 0, 1, 1);
            member->setVisible(false);
        }
        HMParaButton->add(member);
    }

    RunPreJRWButton =
        kit.button(m_content, "RunPreJRWButton", QStringLiteral("Pre-JRW"), 348, 11, 110, 30, 14, true);
    PlotLogButton = kit.button(m_content, "PlotLogButton", QStringLiteral("Log Plots"), 100, 697, 94, 30, 14, true);
    PlotJRWButton = kit.button(m_content, "PlotJRWButton", QStringLiteral("JRW Plots"), 364, 697, 94, 30, 14, true);
    PlotPreJRWButton =
        kit.button(m_content, "PlotPreJRWButton", QStringLiteral("Pre-JRW Plots"), 223, 697, 112, 30, 14, true);
    // The Pre-JRW run and the three plot buttons are built and connected but start hidden.
    for (VPushButton *b : {RunPreJRWButton, PlotLogButton, PlotJRWButton, PlotPreJRWButton})
        b->setVisible(false);
}

void VXLogAnalysis::buildTabOrder()
{
    // Well information, shale parameters, analysis parameters, water
    // resistivity, then the evaluation table column by column. The disabled
    // Well Top and Bottom are passed over while they are disabled.
    const QList<QWidget *> order{
        TextWellName,  TextLocation,  TextFieldName, TextZone,      TextKBElev,     TextDate,
        TextComments,  TextGRClean,   TextGRShale,   TextSPClean,   TextSPShale,    TextNeuShale,
        TextDenShale,  TextSonShale,  TextWaterA,    TextWaterM,    TextWaterN,     TextSonWater,
        TextSonMatrix, TextrhoWater,  TextrhoMatrix, TextResShale,  TextVshCutoff,  TextSWCutoff,
        TextPoroCutoff, TextResArea,  TextOilBo,     TextGasBg,     TextRo,         TextNeutronW,
        TextDensityW,  TextNACL,      TextTemp,      TextTop1,      TextBot1,       TextRW1,
        TextTop2,      TextBot2,      TextRW2,       TextTop3,      TextBot3,       TextRW3,
        TextTop4,      TextBot4,      TextRW4,       TextTop5,      TextBot5,       TextRW5,
        TextTop6,      TextBot6,      TextRW6};
    // Links neighbours pair by pair, (a, b) then (b, c), which fixes the whole sequence of 51
    // fields; TextSWext and TextCValue, with ClickFocus, are not in it.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void VXLogAnalysis::connectHandlers()
{
    using W = VXLogAnalysis;
    // Short forms for the two commonest links, a field's TextChange and a button's Action, each
    // bound to a member handler of this window.
    auto text = [this](VTextField *f, void (W::*handler)()) { Handlers::on(f, &VTextField::TextChange, this, handler); };
    auto press = [this](VPushButton *b, void (W::*handler)()) { Handlers::on(b, &VPushButton::Action, this, handler); };

    Handlers::on(Popup_Units, &VPopupMenu::Change, this, &W::Popup_Units_Change);
    Handlers::on(MainToolbar, &MainWindowToolbar::Action, this, &W::MainToolbar_Action);

    text(TextWellName, &W::TextWellName_TextChange);
    text(TextLocation, &W::TextLocation_TextChange);
    text(TextFieldName, &W::TextFieldName_TextChange);
    text(TextZone, &W::TextZone_TextChange);
    text(TextKBElev, &W::TextKBElev_TextChange);
    text(TextDate, &W::TextDate_TextChange);
    // TextComments is a VTextArea, not a VTextField, so it is wired directly rather than through
    // text.
    Handlers::on(TextComments, &VTextArea::TextChange, this, &W::TextComments_TextChange);

    text(TextGRClean, &W::TextGRClean_TextChange);
    text(TextGRShale, &W::TextGRShale_TextChange);
    text(TextSPClean, &W::TextSPClean_TextChange);
    text(TextSPShale, &W::TextSPShale_TextChange);
    text(TextNeuShale, &W::TextNeuShale_TextChange);
    text(TextDenShale, &W::TextDenShale_TextChange);
    text(TextSonShale, &W::TextSonShale_TextChange);

    text(TextWaterA, &W::TextWaterA_TextChange);
    text(TextWaterM, &W::TextWaterM_TextChange);
    text(TextWaterN, &W::TextWaterN_TextChange);
    text(TextSonWater, &W::TextSonWater_TextChange);
    text(TextSonMatrix, &W::TextSonMatrix_TextChange);
    text(TextrhoWater, &W::TextrhoWater_TextChange);
    text(TextrhoMatrix, &W::TextrhoMatrix_TextChange);
    text(TextResShale, &W::TextResShale_TextChange);
    text(TextVshCutoff, &W::TextVshCutoff_TextChange);
    text(TextSWCutoff, &W::TextSWCutoff_TextChange);
    text(TextPoroCutoff, &W::TextPoroCutoff_TextChange);
    text(TextResArea, &W::TextResArea_TextChange);
    text(TextOilBo, &W::TextOilBo_TextChange);
    text(TextGasBg, &W::TextGasBg_TextChange);

    text(TextRo, &W::TextRo_TextChange);
    text(TextNeutronW, &W::TextNeutronW_TextChange);
    text(TextDensityW, &W::TextDensityW_TextChange);
    text(TextNACL, &W::TextNACL_TextChange);
    text(TextTemp, &W::TextTemp_TextChange);

    text(TextTop1, &W::TextTop1_TextChange);
    text(TextTop2, &W::TextTop2_TextChange);
    text(TextTop3, &W::TextTop3_TextChange);
    text(TextTop4, &W::TextTop4_TextChange);
    text(TextTop5, &W::TextTop5_TextChange);
    text(TextTop6, &W::TextTop6_TextChange);
    text(TextBot1, &W::TextBot1_TextChange);
    text(TextBot2, &W::TextBot2_TextChange);
    text(TextBot3, &W::TextBot3_TextChange);
    text(TextBot4, &W::TextBot4_TextChange);
    text(TextBot5, &W::TextBot5_TextChange);
    text(TextBot6, &W::TextBot6_TextChange);
    text(TextRW1, &W::TextRW1_TextChange);
    text(TextRW2, &W::TextRW2_TextChange);
    text(TextRW3, &W::TextRW3_TextChange);
    text(TextRW4, &W::TextRW4_TextChange);
    text(TextRW5, &W::TextRW5_TextChange);
    text(TextRW6, &W::TextRW6_TextChange);

    press(ClearButton1, &W::ClearButton1_Action);
    press(ClearButton2, &W::ClearButton2_Action);
    press(ClearButton3, &W::ClearButton3_Action);
    press(ClearButton4, &W::ClearButton4_Action);
    press(ClearButton5, &W::ClearButton5_Action);

    // One handler serves the whole radio set across all four model boxes.
    Handlers::on(HMParaButton, &VRadioSet::Action, this, &W::HMParaButton_Action);
    press(ShaleInfo, &W::ShaleInfo_Action);
    press(SWInfo, &W::SWInfo_Action);
    press(PermInfo, &W::PermInfo_Action);
    text(TextCValue, &W::TextCValue_TextChange);

    press(ChangedbButton, &W::ChangedbButton_Action);
    press(RunPreJRWButton, &W::RunPreJRWButton_Action);
    press(RunJRWButton, &W::RunJRWButton_Action);
    press(PlotLogButton, &W::PlotLogButton_Action);
    press(PlotPreJRWButton, &W::PlotPreJRWButton_Action);
    press(PlotJRWButton, &W::PlotJRWButton_Action);
    press(ButtonSaveImage, &W::ButtonSaveImage_Action);
}

void VXLogAnalysis::layoutContent()
{
    // Example: layoutSize() 1160 × 820 with a toolbar 30 high puts the content at y 30, 1160 ×
    // 790.
    const int toolbarHeight = MainToolbar->sizeHint().height();
    const QSize size = layoutSize();
    MainToolbar->setGeometry(0, 0, size.width(), toolbarHeight);
    // The content height is clamped at 0, so a window shorter than the toolbar gives empty
    // content, not a negative height.
    m_content->setGeometry(0, toolbarHeight, size.width(), qMax(0, size.height() - toolbarHeight));
}

// ---------------------------------------------------------------------------
// Access
// ---------------------------------------------------------------------------

VTextField *VXLogAnalysis::textTop(int k) const
{
    // The array of six fields is built on each call, and evaluationColumn picks field k from it,
    // throwing outside 1..6.
    return evaluationColumn(k, {TextTop1, TextTop2, TextTop3, TextTop4, TextTop5, TextTop6});
}

VTextField *VXLogAnalysis::textBot(int k) const
{
    return evaluationColumn(k, {TextBot1, TextBot2, TextBot3, TextBot4, TextBot5, TextBot6});
}

VTextField *VXLogAnalysis::textRW(int k) const
{
    return evaluationColumn(k, {TextRW1, TextRW2, TextRW3, TextRW4, TextRW5, TextRW6});
}

QRadioButton *VXLogAnalysis::hmParaMember(int index) const
{
    // Null outside 0..18 and for the indices that hmParaChoice puts in no box (2, 6, 7), so
    // callers never receive the hidden unused members.
    if (index < 0 || index > 18 || hmParaChoice(index).box == ModelChoice::Box::None)
        return nullptr;
    return m_hmMembers[index];
}

// Maps a set index to its box and its model number within that box, counted from 1.
VXLogAnalysis::ModelChoice VXLogAnalysis::hmParaChoice(int index)
{
    using Box = ModelChoice::Box;
    switch (index) {
    case 0: return {Box::Saturation, 1};
    case 1: return {Box::Saturation, 2};
    case 3: return {Box::Saturation, 3};
    case 4: return {Box::Permeability, 1};
    case 5: return {Box::Permeability, 2};
    default: break;
    }
    if (index >= 8 && index <= 12)
        return {Box::Shale, double(index - 7)};
    if (index >= 13 && index <= 18)
        return {Box::Porosity, double(index - 12)};
    // Indices 2, 6, 7 and anything out of range give an empty choice.
    return {};
}

// ---------------------------------------------------------------------------
// Window events
// ---------------------------------------------------------------------------

void VXLogAnalysis::Event_Open()
{
    // The layout is recorded at design size; if the content already has another size, it is fitted
    // at once instead of waiting for a resize.
    RubberViews1->init(m_content, DesignWidth, DesignHeight);
    if (m_content->size() != QSize(DesignWidth, DesignHeight))
        RubberViews1->resize();

    // Falls back to the window's own width, an offset of 0, when there is no primary screen.
    int screenWidth = width();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        screenWidth = screen->geometry().width();
    // Centred across the primary screen at y 100. Example: a screen 1920 wide and a window 1160
    // wide give x = (1920 − 1160) / 2 = 380.
    move((screenWidth - width()) / 2, 100);

    setWindowTitle(QStringLiteral("  Jorwick - Version: ") + GlobalData_Main.aVersionNumber);
    // The same value that TextRW1 is designed with.
    GlobalData_VX_LogAnalysis.LA_RW(1) = 0.2;
    // All seven columns, 0..6, are centred again on each open.
    for (int c = 0; c <= 6; ++c)
        RunLogResultsListbox->setColumnAlignment(c, Qt::AlignCenter);
    TextWellName->setFocus(Qt::OtherFocusReason);
}

void VXLogAnalysis::Event_Resized()
{
    // The content is laid out first, so that RubberViews1 works from the new content size; the
    // grid's row height and font are then set back to the designed 20 and 12.
    layoutContent();
    RubberViews1->resize();
    RunLogResultsListbox->setDefaultRowHeight(20);
    RunLogResultsListbox->setFont(designFont(12));
}

// ---------------------------------------------------------------------------
// The handlers and the analysis run are in sandrill/mainwindow; loading a
// model is the tools database's.
// ---------------------------------------------------------------------------

// Log models: the picker's entries are those of the latest listing.
void VXLogAnalysis::SetAllParameters() { LogModelRestore::run(this); }
void VXLogAnalysis::LoadData(qint64 i)
{
    // i indexes Global_dBase.ModelTable, and LogModelActions loads the entry it names.
    LogModelActions::loadChosen(Global_dBase.ModelTable(i));
}
QString VXLogAnalysis::TableInfo_Strip(const QString &s) { return WellNameStrip::TableInfo_Strip(s); }

} // namespace sandrill
