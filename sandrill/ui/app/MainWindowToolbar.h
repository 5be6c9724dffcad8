#pragma once

#include <QString>
#include <QToolBar>

class QAction;

namespace sandrill {


// The main window's toolbar: six commands, each between pairs of separators,
// in the order exit, load model, load log data, pressure gradient, save model,
// info. Pressing an item raises Action with the item's name ("ExitProg",
// "LoadModel", "LAS_Analysis", "LogAnalysisRFT", "SaveModel", "InfoButton"),
// which the owning window dispatches.
class MainWindowToolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit MainWindowToolbar(QWidget *parent = nullptr);

    // The item of that name (buttons and separators), or nullptr.
    QAction *item(const QString &name) const;
    // Item names in order, separators included (16).
    QStringList itemNames() const;
    // Presses the named button from code (raises Action as a click does).
    void press(const QString &name);

signals:
    void Action(const QString &itemName);

private:
    void addButton(const QString &name, const QString &caption, const QIcon &picture);
    void addSeparatorItem(const QString &name);
};

} // namespace sandrill
