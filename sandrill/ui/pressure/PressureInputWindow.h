#pragma once

#include "platform/ui/VWindow.h"

// The point-entry window of the pressure tool.
class PressureInputWindow : public VWindow
{
    Q_OBJECT

public:
    explicit PressureInputWindow(QWidget *parent = nullptr);

    void Event_Open() override;
};
