#pragma once

#include "platform/ui/VWindow.h"

namespace sandrill {

// The point-entry window of the pressure tool.
class PressureInputWindow : public VWindow
{
    Q_OBJECT

public:
    explicit PressureInputWindow(QWidget *parent = nullptr);

    QString captureFileName() const override { return QStringLiteral("VX HBQ WindowCapture.png"); }
    void Event_Open() override;
};

} // namespace sandrill
