#pragma once

#include "platform/ui/VWindow.h"

#include <QString>

class VTextArea;
class VPushButton;

namespace sandrill {


// The help and about window: one of four fixed pages, chosen by
// GlobalData_Main.HelpWindowIndex and rebuilt on every activation, and a
// button that opens the program's PDF manual.
class HelpWindow : public VWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    void Event_Activate() override;
    void Event_Resized() override;

    // Opens the manual with the desktop's program for PDF files; a missing
    // file, no such program or a failed launch is said with the manual's path.
    void Documentation_Action();

    // The text of page 1..4 (empty for any other index).
    static QString pageText(double index);
    // Where the manual lies below the working folder.
    static QString manualPath();

    VTextArea *HelpTextArea = nullptr;
    VPushButton *Documentation = nullptr;
};

} // namespace sandrill
