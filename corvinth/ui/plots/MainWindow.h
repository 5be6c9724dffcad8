#pragma once

#include "platform/ui/VWindow.h"

#include <QString>

namespace corvinth {

// The plot settings window and the program's default window; it carries the
// menu bar and handles every menu item. Designed invisible; start-up shows it.
// Closing it ends the program.
class MainWindow : public VWindow
{
    Q_OBJECT

public:
    static inline const QString DesignedTitle = QStringLiteral("Corvinth Plot Settings");
    static constexpr int DesignWidth = 513;
    static constexpr int DesignHeight = 990;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    bool designedVisible() const override { return false; }
    void Event_Close() override;

    // Plot building entry points used by start-up and the analysis window.
    // Lays out the analysis figure with its placeholder plots.
    void GenerateData();
    // Rebuilds the overlay plots, recolours, selects the current graph, redraws.
    void RefreshAll();
    // Colours the analysis figure for the current appearance (no redraw).
    void SetColors();
};

} // namespace corvinth
