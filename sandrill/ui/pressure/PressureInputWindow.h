#pragma once

#include "platform/ui/VWindow.h"

#include <QString>

class QLabel;
class VPushButton;

namespace sandrill {

class PropertyList2;

// The point-entry window of the pressure tool: a grid of depth and pressure
// whose every finished cell edit goes into GlobalData_RFT, and buttons that
// hand the points to the pressure window, open the workbook import, load a
// stored pressure model or capture the window.
class PressureInputWindow : public VWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 328;
    static constexpr int DesignHeight = 520;
    static inline const QString OilfieldUnitsCaption = QStringLiteral("Depth in feet; Pressure in psi");
    static inline const QString MetricUnitsCaption = QStringLiteral("Depth in meters; Pressure in kPa");

    explicit PressureInputWindow(QWidget *parent = nullptr);

    void Event_Open() override;

    void PropList_CellAction(int row, int col);
    void ReturnButton_Action();
    void ImportExcelButton_Action();
    void ButtonSaveImage_Action();
    void LoadButton_Action();

    // Grid layout of every writer: heading row, then one row per point
    // 0..PresDataPoints (no blank row after them).
    void fillGridFromPoints();
    // The grid as this window starts it: the heading row and one blank row.
    void resetGrid();

    QLabel *LabelDepth = nullptr;
    QLabel *LabelPress = nullptr;
    PropertyList2 *PropList = nullptr;
    VPushButton *ImportExcelButton = nullptr;
    VPushButton *LoadButton = nullptr;
    VPushButton *ButtonSaveImage = nullptr;
    VPushButton *ReturnButton = nullptr;
    QLabel *LabelUnits = nullptr;

private:
    void addPointRow(const QString &depth, const QString &pressure);
};

} // namespace sandrill
