#pragma once

#include <QPoint>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QWidget;
class VPushButton;
class VTextField;

namespace corvinth {

// The controls of one plot's group box in the settings window: title, y label,
// scaling factor, shift, the four axis limits and the two Reset buttons with
// their captions. The four plots share this one definition; they differ only
// in the row of groupDefs() that builds them.
struct PlotGroupControls
{
    enum Limit { MaxX, MinX, MaxY, MinY };
    enum Factor { Scaling, Shift };

    // What tells the four groups apart.
    struct GroupDef
    {
        int plot;
        const char *boxName;
        const char *caption;
        int left, top; // window position of the box
        bool enabled;
        const char *title; // the title field's text when created
        // Names of the six captions that do not follow the suffix rule.
        const char *titleCaption, *yLabelCaption, *scalingCaption, *shiftCaption, *yHeading, *xHeading;
    };
    static const std::array<GroupDef, 4> &groupDefs();
    static QString suffix(int plot) { return plot == 0 ? QString() : QString::number(plot); }

    // Builds the group box and its members inside parent, which stands at
    // parentOrigin in window coordinates. No handler is connected.
    static PlotGroupControls build(const GroupDef &def, QWidget *parent, QPoint parentOrigin);

    VTextField *limit(Limit which) const;
    // The limit's bit in a plot's mask of typed limits (PlotSlots).
    static unsigned limitBit(Limit which);
    VTextField *factor(Factor which) const { return which == Scaling ? ScalinFactor : ShiftFactor; }
    // The text fields in their Tab order.
    std::array<VTextField *, 8> tabOrder() const
    {
        return {eTitle, eYlabel, ScalinFactor, ShiftFactor, eMinX, eMaxX, eMinY, eMaxY};
    }

    int plot = 0;
    QGroupBox *box = nullptr;
    QLabel *titleCaption = nullptr;
    QLabel *yLabelCaption = nullptr;
    QLabel *scalingCaption = nullptr;
    QLabel *shiftCaption = nullptr;
    QLabel *yHeading = nullptr;
    QLabel *xHeading = nullptr;
    QLabel *sMax = nullptr;
    QLabel *sMin = nullptr;
    VTextField *eTitle = nullptr;
    VTextField *eYlabel = nullptr;
    VTextField *ScalinFactor = nullptr;
    VTextField *ShiftFactor = nullptr;
    VTextField *eMaxY = nullptr;
    VTextField *eMaxX = nullptr;
    VTextField *eMinY = nullptr;
    VTextField *eMinX = nullptr;
    VPushButton *pAutoFitY = nullptr;
    VPushButton *pAutoFitX = nullptr;
};

} // namespace corvinth
