/*
 * Builds one plot's group box in the settings window by walking one shared table of members and
 * filling in what differs between plots from a GroupDef row. build creates the box, then each
 * control in table order. It stores each new widget into the PlotGroupControls field that the
 * member's pointer-to-member names, and sets its name, text, font and box-relative geometry.
 * limit() and limitBit() then map a Limit value to that group's text field and to its bit in
 * PlotSlots' mask of typed limits.
 */
#include "corvinth/ui/plots/PlotGroupControls.h"

#include "corvinth/core/globals/PlotSlots.h"
#include "corvinth/ui/plots/SettingsFonts.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>

namespace corvinth {

namespace {

// Small becomes the 10-pixel smallSystem font in fontOf, and System becomes system(12).
enum class Font { System, Small };

// One member of a group. Offsets are from the box's top left; plot 0 stands
// one pixel higher in three members (plot0Dy).
struct Member
{
    // In each row exactly one of label, field and button is set, and build tests them in that
    // order to choose the widget kind.
    QLabel *PlotGroupControls::*label;
    VTextField *PlotGroupControls::*field;
    VPushButton *PlotGroupControls::*button;
    const char *baseName; // null: the caption's name comes from the group's definition
    const char *text;     // null: the group's title
    // Box-relative geometry: the widest row ends at x 212 and the lowest at y 270, inside the 226
    // by 285 box.
    int x, y, w, h;
    // Added to y only when the group's plot is 0, and ignored for plots 1 to 3.
    int plot0Dy;
    Font font;
    // Used by labels and fields only; buttons take neither align nor wrap.
    Qt::Alignment align;
    bool wrap;
};

using P = PlotGroupControls;
constexpr auto L = Qt::AlignLeft | Qt::AlignVCenter;
constexpr auto C = Qt::AlignCenter;

// build creates widgets in this order; a new row needs its field in the header and, if baseName is
// null, a branch in defName.
const Member members[] = {
    {&P::titleCaption, nullptr, nullptr, nullptr, "Title", 11, 30, 45, 20, 0, Font::Small, L, false},
    {nullptr, &P::eTitle, nullptr, "eTitle", nullptr, 56, 30, 156, 22, 0, Font::System, C, false},
    {&P::yLabelCaption, nullptr, nullptr, nullptr, "y Label", 11, 58, 45, 20, 0, Font::Small, L, false},
    {nullptr, &P::eYlabel, nullptr, "eYlabel", "Y-Data", 56, 58, 156, 22, 0, Font::System, C, false},
    {&P::scalingCaption, nullptr, nullptr, nullptr, "Interfering Well: Y-Scaling Factor", 14, 94, 93, 35, 0,
     Font::Small, C, true},
    {&P::shiftCaption, nullptr, nullptr, nullptr, "Interfering Well: Y-Shift", 119, 94, 93, 35, 0, Font::Small, C,
     true},
    {nullptr, &P::ScalinFactor, nullptr, "ScalinFactor", "1.0", 26, 131, 68, 22, 0, Font::System, C, false},
    {nullptr, &P::ShiftFactor, nullptr, "ShiftFactor", "0", 131, 131, 68, 22, 0, Font::System, C, false},
    {&P::yHeading, nullptr, nullptr, nullptr, "y Axis", 80, 163, 55, 18, 0, Font::System, C, false},
    {&P::xHeading, nullptr, nullptr, nullptr, "x Axis", 147, 163, 55, 18, -1, Font::System, C, false},
    {&P::sMax, nullptr, nullptr, "sMax", "Maximum:", 19, 185, 60, 20, 0, Font::System, L, false},
    {nullptr, &P::eMaxY, nullptr, "eMaxY", "1", 80, 185, 55, 22, 0, Font::System, C, false},
    {nullptr, &P::eMaxX, nullptr, "eMaxX", "1", 147, 185, 55, 22, -1, Font::System, C, false},
    {&P::sMin, nullptr, nullptr, "sMin", "Minimum:", 19, 215, 60, 20, 0, Font::System, L, false},
    {nullptr, &P::eMinY, nullptr, "eMinY", "0", 80, 215, 55, 22, 0, Font::System, C, false},
    {nullptr, &P::eMinX, nullptr, "eMinX", "0", 147, 215, 55, 22, 0, Font::System, C, false},
    {nullptr, nullptr, &P::pAutoFitY, "pAutoFitY", "Reset Y", 77, 248, 61, 22, 0, Font::System, C, false},
    {nullptr, nullptr, &P::pAutoFitX, "pAutoFitX", "Reset X", 144, 248, 61, 22, -1, Font::System, C, false},
};

// The caption labels whose names the group's definition gives.
const char *defName(const PlotGroupControls::GroupDef &def, QLabel *PlotGroupControls::*label)
{
    // Called only for rows with a null baseName, which are the six caption labels; the final
    // return serves xHeading.
    if (label == &P::titleCaption)
        return def.titleCaption;
    if (label == &P::yLabelCaption)
        return def.yLabelCaption;
    if (label == &P::scalingCaption)
        return def.scalingCaption;
    if (label == &P::shiftCaption)
        return def.shiftCaption;
    if (label == &P::yHeading)
        return def.yHeading;
    return def.xHeading;
}

QFont fontOf(Font f) { return f == Font::Small ? SettingsFonts::smallSystem() : SettingsFonts::system(12); }

} // namespace

// Four rows for plots 0 to 3: the top pair at y 45 is enabled and the bottom pair at y 350 is
// disabled, with columns at x 24 and 260. The static array is built on the first call.
const std::array<PlotGroupControls::GroupDef, 4> &PlotGroupControls::groupDefs()
{
    static const std::array<GroupDef, 4> defs{{
        {0, "GroupBox2", PlotSlots::caption(0), 24, 45, true, "VX Interference - Forward", "lAxisLabelSize1",
         "lAxisLabelSize3", "lAxisLabelSize10", "lAxisLabelSize14", "StaticText2", "StaticText1"},
        {1, "GroupBox7", PlotSlots::caption(1), 260, 45, true, "VX Interference - Reverse", "lAxisLabelSize4",
         "lAxisLabelSize5", "lAxisLabelSize11", "lAxisLabelSize15", "Label1", "Label2"},
        {2, "GroupBox8", PlotSlots::caption(2), 24, 350, false, "VX Interference - Forward", "lAxisLabelSize6",
         "lAxisLabelSize7", "lAxisLabelSize12", "lAxisLabelSize16", "Label3", "Label4"},
        {3, "GroupBox9", PlotSlots::caption(3), 260, 350, false, "VX Interference - Reverse", "lAxisLabelSize8",
         "lAxisLabelSize9", "lAxisLabelSize13", "lAxisLabelSize17", "Label5", "Label6"},
    }};
    return defs;
}

// Every widget is parented to the box and the box to parent, so Qt ownership lies with parent; the
// returned struct only holds pointers.
PlotGroupControls PlotGroupControls::build(const GroupDef &def, QWidget *parent, QPoint parentOrigin)
{
    PlotGroupControls g;
    g.plot = def.plot;
    g.box = new QGroupBox(QString::fromLatin1(def.caption), parent);
    g.box->setObjectName(QString::fromLatin1(def.boxName));
    // def gives window coordinates, so the parent's origin is subtracted: a box at (260, 45) under
    // a parent standing at (10, 20) lands at (250, 25).
    g.box->setGeometry(def.left - parentOrigin.x(), def.top - parentOrigin.y(), 226, 285);
    g.box->setFont(SettingsFonts::system(12, true));

    // Empty for plot 0, so plot 0 gets "eMaxY" and plot 2 gets "eMaxY2".
    const QString suffix = PlotGroupControls::suffix(def.plot);
    for (const Member &m : members) {
        const QString name = m.baseName ? QString::fromLatin1(m.baseName) + suffix
                                        : QString::fromLatin1(defName(def, m.label));
        // Only eTitle has a null text, so only it starts with the group's title.
        const QString text = QString::fromLatin1(m.text ? m.text : def.title);
        QWidget *w = nullptr;
        if (m.label) {
            auto *l = new QLabel(text, g.box);
            l->setAlignment(m.align);
            l->setWordWrap(m.wrap);
            l->setAutoFillBackground(true);
            Appearance::keepDesignedColor(l, QPalette::WindowText, Qt::black);
            g.*(m.label) = l;
            w = l;
        } else if (m.field) {
            auto *f = new VTextField(text, g.box);
            f->setAlignment(m.align);
            QPalette p = f->palette();
            p.setColor(QPalette::Base, Qt::white);
            p.setColor(QPalette::Text, Qt::black);
            f->setPalette(p);
            // Fields can be reached by Tab as well as by a click, while the Reset buttons below
            // take focus only by a click.
            f->setFocusPolicy(Qt::StrongFocus);
            // The factor and limit fields hold numbers, some longer than the field.
            f->setShowsStart(m.field != &P::eTitle && m.field != &P::eYlabel);
            g.*(m.field) = f;
            w = f;
        } else {
            auto *b = new VPushButton(text, g.box);
            b->setAutoDefault(false);
            b->setDefault(false);
            b->setFocusPolicy(Qt::ClickFocus);
            g.*(m.button) = b;
            w = b;
        }
        w->setObjectName(name);
        w->setFont(fontOf(m.font));
        // For plot 0, xHeading goes to y 162 instead of 163; the other plots keep 163.
        const int dy = def.plot == 0 ? m.plot0Dy : 0;
        w->setGeometry(m.x, m.y + dy, m.w, m.h);
    }
    // Disabling the box also disables every control inside it.
    g.box->setEnabled(def.enabled);
    return g;
}

// The Limit value picks one of this group's four limit fields.
VTextField *PlotGroupControls::limit(Limit which) const
{
    switch (which) {
    case MaxX: return eMaxX;
    case MinX: return eMinX;
    case MaxY: return eMaxY;
    case MinY: return eMinY;
    }
    // Reached only for a value outside the enum; it falls back to eMaxX.
    return eMaxX;
}

unsigned PlotGroupControls::limitBit(Limit which)
{
    switch (which) {
    case MaxX: return PlotSlots::MaxXBit;
    case MinX: return PlotSlots::MinXBit;
    case MaxY: return PlotSlots::MaxYBit;
    case MinY: return PlotSlots::MinYBit;
    }
    // 0 sets no bit for a value outside the enum.
    return 0;
}

} // namespace corvinth
