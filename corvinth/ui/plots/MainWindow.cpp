/*
 * Builds the plot settings window and its start-up and resize behaviour. The constructor stacks
 * the menu bar over a content widget, then builds the controls, the tab order and the handlers, in
 * that order, because the later steps use the pointers the build fills. The four per-plot groups
 * come from PlotGroupControls definitions and are also copied into the designed-name members.
 * Every control's position is written in window coordinates and converted to its parent's frame by
 * place(). Event_Open fills the font list while recalculation is held back, Event_Resized lays the
 * menu bar and content out again, and closing the window ends the program.
 */
#include "corvinth/ui/plots/MainWindow.h"

#include "corvinth/core/globals/GlobalData_General.h"
#include "corvinth/core/settings/FontRows.h"
#include "corvinth/ui/app/ProgramEnd.h"
#include "corvinth/ui/plots/MenuBar1.h"
#include "corvinth/ui/plots/SettingsFonts.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/Handlers.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/SmartColorWell.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextField.h"

#include <QAction>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>

namespace corvinth {

namespace {

// Places w at window position (left, top) inside parent, whose window
// position is origin.
void place(QWidget *w, QPoint origin, int left, int top, int width, int height)
{
    // Subtracting the parent's window origin turns window coordinates into parent coordinates. For
    // example, a label at window (36, 774) inside GroupBox3, whose origin is (24, 740), lands at
    // (12, 34) within the box.
    w->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

// r is given in window coordinates like every other position here; the caption font comes from
// SettingsFonts::system with the given size and the true flag.
QGroupBox *groupBox(QWidget *parent, const char *name, const char *caption, QPoint origin, QRect r, int fontSize)
{
    auto *box = new QGroupBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(SettingsFonts::system(fontSize, true));
    place(box, origin, r.x(), r.y(), r.width(), r.height());
    return box;
}

// The label fills its background and keeps black text through Appearance::keepDesignedColor; its
// position is converted against origin, the window position of box.
QLabel *label(QGroupBox *box, QPoint origin, const char *name, const char *caption, int left, int top, int width,
              int height)
{
    auto *l = new QLabel(QString::fromLatin1(caption), box);
    l->setObjectName(QLatin1String(name));
    l->setFont(SettingsFonts::system(12));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setAutoFillBackground(true);
    Appearance::keepDesignedColor(l, QPalette::WindowText, Qt::black);
    place(l, origin, left, top, width, height);
    return l;
}

// Tracking is on, so the value follows the knob while it is dragged; a page step of 20 can span a
// whole range here (the line width runs only 1 to 10); click focus keeps sliders out of the Tab
// chain.
VSlider *slider(QGroupBox *box, const char *name, int value, int minimum, int maximum)
{
    auto *s = new VSlider(Qt::Horizontal, box);
    s->setObjectName(QLatin1String(name));
    s->setRange(minimum, maximum);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTickPosition(QSlider::NoTicks);
    s->setTracking(true);
    s->setFocusPolicy(Qt::ClickFocus);
    s->VSlider::setValue(value); // no handler is connected yet
    return s;
}

// selected may be -1 when rows is empty, as for the font list, which Event_Open fills later.
VPopupMenu *popup(QGroupBox *box, const char *name, const QStringList &rows, int selected, const QFont &font)
{
    auto *p = new VPopupMenu(box);
    p->setObjectName(QLatin1String(name));
    p->setFont(font);
    p->addItems(rows);
    p->setListIndex(selected);
    p->setFocusPolicy(Qt::ClickFocus);
    return p;
}

VCheckBox *checkBox(QGroupBox *box, const char *name, const char *caption, bool checked)
{
    auto *c = new VCheckBox(QString::fromLatin1(caption), box);
    c->setObjectName(QLatin1String(name));
    c->setFont(SettingsFonts::system(12));
    c->setValue(checked);
    c->setFocusPolicy(Qt::ClickFocus);
    return c;
}

// The read-out is read-only with a fixed grey base and black text; strong focus lets setTabOrder
// put it in the Tab chain.
VTextField *readout(QGroupBox *box, const char *name, const char *text)
{
    auto *f = new VTextField(QString::fromLatin1(text), box);
    f->setObjectName(QLatin1String(name));
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignCenter);
    f->setFont(SettingsFonts::system(12));
    QPalette p = f->palette();
    p.setColor(QPalette::Base, QColor(0xDF, 0xDF, 0xDF));
    p.setColor(QPalette::Text, Qt::black);
    f->setPalette(p);
    f->setFocusPolicy(Qt::StrongFocus);
    return f;
}

} // namespace

// Each build step stores the widget pointers that setTabOrder and the two handler methods then
// use, so the four calls must stay in this order.
MainWindow::MainWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(DesignedTitle);
    menuBar1 = new MenuBar1(this);
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    // The menu bar's hinted height sets where the content area starts and how tall the designed
    // window is.
    const int menuHeight = menuBar1->sizeHint().height();
    menuBar1->setGeometry(0, 0, DesignWidth, menuHeight);
    content->setGeometry(0, menuHeight, DesignWidth, DesignHeight);
    // The content area is designed at DesignWidth x DesignHeight; the menu bar stands above it.
    setDesignSize(DesignWidth, DesignHeight + menuHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    buildFormControls();
    setTabOrder();
    AddControlHandlers();
    AddMenuHandlers();
}

MainWindow::~MainWindow() = default;

// at() throws std::out_of_range for k outside 0 to 3; a negative k becomes a huge index after the
// cast and throws as well.
const PlotGroupControls &MainWindow::group(int k) const { return groups.at(static_cast<std::size_t>(k)); }

void MainWindow::buildFormControls()
{
    const QPoint window(0, 0);
    // gSetings sits at (10, 11) in content, so outer, its window position, is the origin that each
    // plot group and the three lower groups are placed against.
    gSetings = groupBox(content, "gSetings", "Interference Plot Settings", window, QRect(10, 11, 493, 971), 14);
    const QPoint outer(10, 11);
    // Each definition fills the slot given by its plot index; a slot with no definition keeps
    // default (null) pointers, and the name copying below would then copy nulls.
    for (const PlotGroupControls::GroupDef &def : PlotGroupControls::groupDefs())
        groups[static_cast<std::size_t>(def.plot)] = PlotGroupControls::build(def, gSetings, outer);

    // The designed names of the four groups' members.
    GroupBox2 = groups[0].box, GroupBox7 = groups[1].box, GroupBox8 = groups[2].box, GroupBox9 = groups[3].box;
    // Each row pairs a pointer to a PlotGroupControls field with the four designed pointers that
    // receive it; for example, the eTitle row sets eTitle2 = groups[2].eTitle.
    struct Named
    {
        VTextField *PlotGroupControls::*member;
        std::array<VTextField **, 4> names;
    };
    const Named fields[] = {
        {&PlotGroupControls::eTitle, {&eTitle, &eTitle1, &eTitle2, &eTitle3}},
        {&PlotGroupControls::eYlabel, {&eYlabel, &eYlabel1, &eYlabel2, &eYlabel3}},
        {&PlotGroupControls::ScalinFactor, {&ScalinFactor, &ScalinFactor1, &ScalinFactor2, &ScalinFactor3}},
        {&PlotGroupControls::ShiftFactor, {&ShiftFactor, &ShiftFactor1, &ShiftFactor2, &ShiftFactor3}},
        {&PlotGroupControls::eMaxX, {&eMaxX, &eMaxX1, &eMaxX2, &eMaxX3}},
        {&PlotGroupControls::eMinX, {&eMinX, &eMinX1, &eMinX2, &eMinX3}},
        {&PlotGroupControls::eMaxY, {&eMaxY, &eMaxY1, &eMaxY2, &eMaxY3}},
        {&PlotGroupControls::eMinY, {&eMinY, &eMinY1, &eMinY2, &eMinY3}},
    };
    for (const Named &n : fields)
        for (std::size_t k = 0; k < 4; ++k)
            *n.names[k] = groups[k].*n.member;
    // Both arrays are rebuilt on every pass, and only entry k is written each time.
    for (std::size_t k = 0; k < 4; ++k) {
        std::array<VPushButton **, 4> x{&pAutoFitX, &pAutoFitX1, &pAutoFitX2, &pAutoFitX3};
        std::array<VPushButton **, 4> y{&pAutoFitY, &pAutoFitY1, &pAutoFitY2, &pAutoFitY3};
        *x[k] = groups[k].pAutoFitX;
        *y[k] = groups[k].pAutoFitY;
    }

    // These three groups sit below the four plot groups inside gSetings.
    buildGeneralSettings();
    buildTextGroup();
    buildSeriesGroup();
}

void MainWindow::buildGeneralSettings()
{
    const QPoint outer(10, 11);
    GroupBox6 = groupBox(gSetings, "GroupBox6", "General Settings", outer, QRect(24, 655, 464, 65), 12);
    const QPoint o(24, 655);
    // The list starts on row 0, "top right"; the general-settings controls are laid out right to
    // left along window row 682.
    pLocation = popup(GroupBox6, "pLocation",
                      {QStringLiteral("top right"), QStringLiteral("top left"), QStringLiteral("bottom right"),
                       QStringLiteral("bottom left"), QStringLiteral("top"), QStringLiteral("bottom"),
                       QStringLiteral("right"), QStringLiteral("left")},
                      0, SettingsFonts::system(12));
    place(pLocation, o, 379, 682, 89, 20);
    // Designed defaults: the legend is off, the minor grid is off and the major grid is on.
    cShowLegend = checkBox(GroupBox6, "cShowLegend", "Show Legend", false);
    place(cShowLegend, o, 275, 682, 101, 20);
    cShowMinorGrid = checkBox(GroupBox6, "cShowMinorGrid", "Show Minor Grid", false);
    place(cShowMinorGrid, o, 127, 682, 111, 20);
    cShowGrid = checkBox(GroupBox6, "cShowGrid", "Show Grid", true);
    place(cShowGrid, o, 37, 682, 80, 21);
}

void MainWindow::buildTextGroup()
{
    const QPoint outer(10, 11);
    GroupBox3 = groupBox(gSetings, "GroupBox3", "Text", outer, QRect(24, 740, 226, 230), 12);
    const QPoint o(24, 740);
    auto labelAt = [&](const char *name, const char *caption, int left, int top, int width, int height) {
        return label(GroupBox3, o, name, caption, left, top, width, height);
    };
    StaticText3 = labelAt("StaticText3", "Text Font", 36, 774, 58, 20);
    // The font list starts empty with no row selected; Event_Open fills it once the font families
    // can be read.
    pFont = popup(GroupBox3, "pFont", {}, -1, SettingsFonts::smallSystem());
    place(pFont, o, 98, 774, 140, 20);
    lAxisLabelSize = labelAt("lAxisLabelSize", "Axis Label Size", 36, 812, 101, 20);
    // Each text-size slider's range runs from half its default to double it: 14 in 7 to 28, 12 in
    // 6 to 24, 18 in 9 to 36, and 11 in 5 to 22, where the half is truncated.
    sAxisLabelSize = slider(GroupBox3, "sAxisLabelSize", 14, 7, 28);
    place(sAxisLabelSize, o, 146, 812, 89, 20);
    lTickLabelSize = labelAt("lTickLabelSize", "Tick Label Size", 36, 850, 101, 20);
    sTickLabelSize = slider(GroupBox3, "sTickLabelSize", 12, 6, 24);
    place(sTickLabelSize, o, 146, 850, 89, 20);
    lTitleSize = labelAt("lTitleSize", "Title Size", 36, 888, 101, 20);
    sTitleSize = slider(GroupBox3, "sTitleSize", 18, 9, 36);
    place(sTitleSize, o, 146, 888, 89, 20);
    lLegendTextSize = labelAt("lLegendTextSize", "Legend Text Size", 36, 933, 101, 20);
    sLegendTextSize = slider(GroupBox3, "sLegendTextSize", 11, 5, 22);
    place(sLegendTextSize, o, 146, 935, 89, 20);
}

void MainWindow::buildSeriesGroup()
{
    const QPoint outer(10, 11);
    GroupBox5 = groupBox(gSetings, "GroupBox5", "Series Settings (Select Series First)", outer,
                         QRect(262, 740, 226, 230), 12);
    const QPoint o(262, 740);
    auto labelAt = [&](const char *name, const char *caption, int left, int top, int width, int height) {
        return label(GroupBox5, o, name, caption, left, top, width, height);
    };
    lTraceColor = labelAt("lTraceColor", "Series Color", 383, 775, 100, 20);
    // The colour well takes no focus, so neither clicking nor Tab moves focus to it.
    wTraceColor = new SmartColorWell(GroupBox5);
    wTraceColor->setObjectName(QStringLiteral("wTraceColor"));
    place(wTraceColor, o, 279, 774, 89, 23);
    wTraceColor->setFocusPolicy(Qt::NoFocus);
    lLineStyle = labelAt("lLineStyle", "Line Style", 383, 812, 100, 20);
    pLineStyle = popup(GroupBox5, "pLineStyle",
                       {QStringLiteral("solid"), QStringLiteral("dotted"), QStringLiteral("dashdot"),
                        QStringLiteral("dashed"), QStringLiteral("none")},
                       0, SettingsFonts::system(12));
    place(pLineStyle, o, 279, 812, 92, 20);
    lLineWidth = labelAt("lLineWidth", "Line Width", 383, 840, 64, 20);
    // The defaults match the read-outs created below: a width of 1 shows "1" in TextLineW and a
    // marker size of 7 shows "7" in TextMarkerW; the marker style starts on row 8, "none".
    sLineWidth = slider(GroupBox5, "sLineWidth", 1, 1, 10);
    place(sLineWidth, o, 279, 845, 92, 20);
    cMarkerSolid = checkBox(GroupBox5, "cMarkerSolid", "Solid Marker", false);
    place(cMarkerSolid, o, 279, 935, 132, 20);
    sMarkerSize = slider(GroupBox5, "sMarkerSize", 7, 3, 20);
    place(sMarkerSize, o, 279, 905, 92, 20);
    lMarkerSize = labelAt("lMarkerSize", "Marker Size", 383, 900, 100, 20);
    lLineStyle1 = labelAt("lLineStyle1", "Marker Style", 383, 872, 100, 20);
    pMarkerStyle = popup(GroupBox5, "pMarkerStyle",
                         {QStringLiteral("point"), QStringLiteral("circle"), QStringLiteral("x"),
                          QStringLiteral("plus"), QStringLiteral("star"), QStringLiteral("square"),
                          QStringLiteral("diamond"), QStringLiteral("triangle"), QStringLiteral("none")},
                         8, SettingsFonts::system(12));
    place(pMarkerStyle, o, 279, 873, 92, 20);
    TextLineW = readout(GroupBox5, "TextLineW", "1");
    place(TextLineW, o, 450, 839, 29, 22);
    TextMarkerW = readout(GroupBox5, "TextMarkerW", "7");
    place(TextMarkerW, o, 450, 900, 29, 22);
}

// chain links each widget after the one before it; its first call only records the widget, since
// there is nothing to link it to yet.
void MainWindow::setTabOrder()
{
    // Tab visits the plot groups' fields (title, y label, factors, then the x
    // and y minimum before the maximum) and the two read-outs, nothing else.
    QWidget *previous = nullptr;
    auto chain = [&](QWidget *w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    // The groups are visited from plot 0 to plot 3, each giving its fields in the order tabOrder()
    // returns them.
    for (const PlotGroupControls &g : groups)
        for (VTextField *f : g.tabOrder())
            chain(f);
    chain(TextLineW);
    chain(TextMarkerW);
}

void MainWindow::AddControlHandlers()
{
    using G = PlotGroupControls;
    // Each lambda captures k and which by value, so one shared handler knows which plot and which
    // field raised the event.
    for (int k = 0; k < 4; ++k) {
        const PlotGroupControls &g = groups[static_cast<std::size_t>(k)];
        for (G::Limit which : {G::MaxX, G::MinX, G::MaxY, G::MinY}) {
            Handlers::on(g.limit(which), &VTextField::TextChange, this, [this, k, which] { limit_TextChange(k, which); });
            Handlers::on(g.limit(which), &VTextField::Commit, this, [this, k, which] { limit_Commit(k, which); });
        }
        Handlers::on(g.eTitle, &VTextField::TextChange, this, [this, k] { eTitle_TextChange(k); });
        Handlers::on(g.eTitle, &VTextField::Commit, this, [this, k] { eTitle_Commit(k); });
        Handlers::on(g.eYlabel, &VTextField::TextChange, this, [this, k] { eYlabel_TextChange(k); });
        Handlers::on(g.eYlabel, &VTextField::Commit, this, [this, k] { eYlabel_Commit(k); });
        for (G::Factor which : {G::Scaling, G::Shift}) {
            Handlers::on(g.factor(which), &VTextField::TextChange, this,
                         [this, k, which] { factor_TextChange(k, which); });
            Handlers::on(g.factor(which), &VTextField::Commit, this, [this, k, which] { factor_Commit(k, which); });
        }
        Handlers::on(g.pAutoFitX, &VPushButton::Action, this, [this, k] { pAutoFitX_Action(k); });
        Handlers::on(g.pAutoFitY, &VPushButton::Action, this, [this, k] { pAutoFitY_Action(k); });
    }

    // The controls below act on the current graph or the selected series rather than on one plot,
    // so they connect straight to member handlers.
    Handlers::on(pLocation, &VPopupMenu::Change, this, &MainWindow::pLocation_Change);
    Handlers::on(cShowLegend, &VCheckBox::Action, this, &MainWindow::cShowLegend_Action);
    Handlers::on(cShowMinorGrid, &VCheckBox::Action, this, &MainWindow::cShowMinorGrid_Action);
    Handlers::on(cShowGrid, &VCheckBox::Action, this, &MainWindow::cShowGrid_Action);
    Handlers::on(sTickLabelSize, &VSlider::ValueChanged, this, &MainWindow::sTickLabelSize_ValueChanged);
    Handlers::on(sAxisLabelSize, &VSlider::ValueChanged, this, &MainWindow::sAxisLabelSize_ValueChanged);
    Handlers::on(sTitleSize, &VSlider::ValueChanged, this, &MainWindow::sTitleSize_ValueChanged);
    Handlers::on(sLegendTextSize, &VSlider::ValueChanged, this, &MainWindow::sLegendTextSize_ValueChanged);
    Handlers::on(pFont, &VPopupMenu::Change, this, &MainWindow::pFont_Change);

    Handlers::on(wTraceColor, &SmartColorWell::ColorChange, this, &MainWindow::wTraceColor_ColorChange);
    Handlers::on(pLineStyle, &VPopupMenu::Change, this, &MainWindow::pLineStyle_Change);
    Handlers::on(pMarkerStyle, &VPopupMenu::Change, this, &MainWindow::pMarkerStyle_Change);
    Handlers::on(sLineWidth, &VSlider::ValueChanged, this, &MainWindow::sLineWidth_ValueChanged);
    Handlers::on(sMarkerSize, &VSlider::ValueChanged, this, &MainWindow::sMarkerSize_ValueChanged);
    Handlers::on(cMarkerSolid, &VCheckBox::Action, this, &MainWindow::cMarkerSolid_Action);
}

// Each File and Info menu action is wired to its command; MenuBar1 must have created these actions
// before this runs.
void MainWindow::AddMenuHandlers()
{
    Handlers::on(menuBar1->FileWSLoad, &QAction::triggered, this, &MainWindow::_FileWSLoad_Action);
    Handlers::on(menuBar1->FileSaveWS, &QAction::triggered, this, &MainWindow::_FileSaveWS_Action);
    Handlers::on(menuBar1->FileSaveasPicture, &QAction::triggered, this, &MainWindow::_FileSaveasPicture_Action);
    Handlers::on(menuBar1->FilePrintPlots, &QAction::triggered, this, &MainWindow::_FilePrintPlots_Action);
    Handlers::on(menuBar1->FilePageSetup, &QAction::triggered, this, &MainWindow::_FilePageSetup_Action);
    Handlers::on(menuBar1->FileQuit, &QAction::triggered, this, &MainWindow::_FileQuit_Action);
    Handlers::on(menuBar1->InfoMenu, &QAction::triggered, this, &MainWindow::_InfoMenu_Action);
}

// RubberViews1 records content at its designed size so that Event_Resized can scale the controls
// later.
void MainWindow::Event_Open()
{
    RubberViews1.init(content, DesignWidth, DesignHeight);
    move(10, 100);
    // Filling the empty list selects its first row; pFont_Change holds back
    // while NoCalc is 1, so no graph's font changes.
    FlagGuard busy(GlobalData_General.NoCalc, GlobalData_GeneralModule::FillingControls);
    // The rows are built from the installed font families, and the row chosen below is the one
    // FontRows picks for the system font.
    const QStringList rows = FontRows::build(QFontDatabase::families());
    pFont->addItems(rows);
    pFont->setListIndex(FontRows::systemRow(rows));
    // NoCalc is put back to Idle here, before busy leaves scope.
    GlobalData_General.NoCalc = GlobalData_GeneralModule::Idle;
}

// Runs on every resize: the menu bar spans the new width and the content fills the rest.
void MainWindow::Event_Resized()
{
    const int menuHeight = menuBar1->sizeHint().height();
    const QSize size = layoutSize();
    menuBar1->setGeometry(0, 0, size.width(), menuHeight);
    // The content height is clamped at 0 so that a window shorter than the menu bar gives no
    // negative height.
    content->setGeometry(0, menuHeight, size.width(), std::max(0, size.height() - menuHeight));
    RubberViews1.resize();
}

// Closing this window closes the tools database and quits, whatever other windows are open.
void MainWindow::Event_Close() { ProgramEnd::closeDatabaseAndQuit(); }


} // namespace corvinth
