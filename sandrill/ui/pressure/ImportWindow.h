#pragma once

#include "platform/ui/VWindow.h"

namespace sandrill {

// The workbook point-import window of the pressure tool.
class ImportWindow : public VWindow
{
    Q_OBJECT

public:
    explicit ImportWindow(QWidget *parent = nullptr);

    void Event_Open() override;
};

} // namespace sandrill
