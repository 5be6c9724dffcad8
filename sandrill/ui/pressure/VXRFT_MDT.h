#pragma once

#include "platform/ui/VWindow.h"

// The pressure-gradient window.
class VXRFT_MDT : public VWindow
{
    Q_OBJECT

public:
    explicit VXRFT_MDT(QWidget *parent = nullptr);

    void Event_Open() override;
};
