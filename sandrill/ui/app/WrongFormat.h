#pragma once

#include "platform/ui/VWindow.h"

class QLabel;

class VListBox;
class VPushButton;

namespace sandrill {


// The notice of the workbook log import when the sheet is not a log sheet: a
// sample of the expected layout and an OK button back to the main window.
class WrongFormat : public VWindow
{
    Q_OBJECT

public:
    explicit WrongFormat(QWidget *parent = nullptr);

    void Event_Open() override;
    void ReturnButton_Action();

    QLabel *LabelDec1 = nullptr;
    QLabel *LabelDec2 = nullptr;
    VListBox *Listbox_Excel = nullptr;
    VPushButton *ReturnButton = nullptr;
};

} // namespace sandrill
