#pragma once

#include "platform/ui/PropertyList.h"
#include "platform/ui/VWindow.h"

#include <QString>
#include <QStringList>

class VPushButton;

namespace corvinth {

// The well picker's list kind (the same row kinds as the analysis window's lists).
using PropertyList102 = PropertyList;

// The well picker: lists the wells of the tools database's well table, lets
// the engineer tick them (one by one or 25 at a time) and imports the ticked
// wells into the analysis window.
class ChooseHistory : public VWindow
{
    Q_OBJECT

public:
    static inline const QString NothingTickedMessage = QStringLiteral("Choose wells before continuing");
    static constexpr int BlockSize = 25;

    explicit ChooseHistory(QWidget *parent = nullptr);

    void Event_Activate() override;
    bool PropList1_CellClick(int row, int column, int x, int y);
    void Select50Wells_Action();
    void CancelWellsExport_Action();
    void ContinueExport_Action();

    PropertyList102 *PropList1 = nullptr;
    VPushButton *Select50Wells = nullptr;
    VPushButton *CancelWellsExport = nullptr;
    VPushButton *ContinueExport = nullptr;

private:
    void toggleRow(int row);
};

} // namespace corvinth
