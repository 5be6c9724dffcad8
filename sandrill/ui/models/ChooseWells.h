#pragma once

#include "platform/ui/VWindow.h"

#include <QString>
#include <QStringList>

#include <functional>

class VPushButton;

namespace sandrill {

class PropertyList101;

// The log-model picker: a list of the stored models with one check box per
// row, to pick the model to load or the entry to save over (or the new entry
// for the main window's well). Not modal: its buttons carry the action on.
//
// Each opening hands the picker its own mode and its own copy of the listing,
// so a picker opened to load never saves, whatever was listed or opened
// meanwhile.
class ChooseWells : public VWindow
{
    Q_OBJECT

public:
    enum class Mode { Load, Save };

    explicit ChooseWells(QWidget *parent = nullptr);

    bool designedVisible() const override { return false; }
    void Event_Activate() override;

    // Hides, relabels and shows the picker over the listed models; in save
    // mode with one more row, the new entry for newWellName.
    void openFor(Mode mode, const QStringList &tables, const QStringList &wellNames,
                 const QString &newWellName = QString());
    // In save mode the new entry stands for wellName from now on: its row
    // says so and its save stores under it; the ticks stay as they are.
    void followNewEntry(const QString &wellName);

    Mode mode() const { return m_mode; }
    int entryCount() const { return static_cast<int>(m_wellNames.size()); }

    // Handlers.
    void ContinueExport_Action();
    void CancelWellsExport_Action();

    PropertyList101 *PropList1 = nullptr;
    VPushButton *ContinueExport = nullptr;
    VPushButton *CancelWellsExport = nullptr;

protected:
    // The one ticked entry's table ("" for the new entry) and well name, the
    // picker then hidden; with none or several ticked, says so and gives false.
    bool takeChoice(QString &table, QString &wellName);

private:
    void fillList();

    Mode m_mode = Mode::Load;
    QStringList m_tables;
    QStringList m_wellNames; // entries 1..count, then the new entry when saving
};

} // namespace sandrill
