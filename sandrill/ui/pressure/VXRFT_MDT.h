#pragma once

#include "platform/ui/VWindow.h"

namespace sandrill {

// The pressure-gradient window.
class VXRFT_MDT : public VWindow
{
    Q_OBJECT

public:
    explicit VXRFT_MDT(QWidget *parent = nullptr);

    QString captureFileName() const override { return QStringLiteral("VX P-Grad WindowCapture.png"); }
    void Event_Open() override;
};

} // namespace sandrill
