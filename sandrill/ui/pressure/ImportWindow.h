#pragma once

#include "platform/ui/VWindow.h"

#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class VListBox;
class VPopupMenu;
class VPushButton;
class VTextField;

namespace sandrill {

// The workbook point-import window of the pressure tool: the engineer links
// a workbook (.xlsx), names the depth and pressure columns and the rows, reads
// the points from the workbook's active sheet, chooses the unit system and
// hands the points on to the point grid and the pressure plot.
class ImportWindow : public VWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 580;
    static constexpr int DesignHeight = 503;

    explicit ImportWindow(QWidget *parent = nullptr);

    void Event_Open() override;
    // The unit popup and caption name the system in force (the window keeps
    // its controls between showings; the flag may have changed meanwhile).
    void showUnitsInForce();

    void OpenExcel_Action();
    void Popup_Units_Change();
    void TextWellName_TextChange();
    void ReadButton_Action();
    void ExitButton_Action();
    // Reads the linked workbook into GlobalData_RFT; sets SuccessfulLoad
    // (1 read, 2 refused with a message; nothing changed then).
    void ReadExcelFile();

    // The workbook the window is linked to (empty before a link).
    QString linkedWorkbook() const { return m_linked; }

    QLabel *LabelTitle = nullptr;
    VPushButton *OpenExcel = nullptr;
    VPopupMenu *Popup_Units = nullptr;
    QLabel *LabelData8 = nullptr;
    VTextField *TextWellName = nullptr;
    QFrame *Rectangle9 = nullptr;
    QGroupBox *ExcelBox = nullptr;
    QLabel *LabelData5 = nullptr;
    QLabel *LabelData = nullptr;
    VTextField *TextColumn = nullptr;
    QLabel *LabelData10 = nullptr;
    VTextField *TextColumn1 = nullptr;
    QLabel *LabelData101 = nullptr;
    VTextField *TextRowStart = nullptr;
    QLabel *LabelData102 = nullptr;
    VTextField *TextRowEnd = nullptr;
    VPushButton *ReadButton = nullptr;
    VPushButton *ExitButton = nullptr;
    QLabel *LabelUnits = nullptr;
    VListBox *DataListbox = nullptr;

private:
    QString m_linked;
};

} // namespace sandrill
