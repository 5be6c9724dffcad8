#pragma once

#include "platform/ui/VWindow.h"

// The workbook point-import window of the pressure tool.
class ImportWindow : public VWindow
{
    Q_OBJECT

public:
    explicit ImportWindow(QWidget *parent = nullptr);

    void Event_Open() override;
};
