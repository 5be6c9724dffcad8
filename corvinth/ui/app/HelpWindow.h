#pragma once

#include "platform/ui/VWindow.h"

#include <QString>

class VTextArea;
class VPushButton;

namespace corvinth {

// The information window: the about text, rebuilt on every activation while
// GlobalData_Main.HelpWindowIndex is 1, and a button that opens the manual.
class HelpWindow : public VWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    void Event_Activate() override;
    // Opens the manual with the desktop's program for PDF files; a missing
    // file, no such program or a failed launch is said with the manual's path.
    void Documentation_Action();

    // The maker's contact named on the about text's last line.
    static inline const QString SupportAddress = QStringLiteral("support@varnex.example");
    static QString aboutText();
    // The manual below the working folder.
    static QString manualPath();

    VTextArea *HelpTextArea = nullptr;
    VPushButton *Documentation = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
};

} // namespace corvinth
