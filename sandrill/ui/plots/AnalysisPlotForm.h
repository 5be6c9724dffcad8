#pragma once

#include <QFont>
#include <QString>

#include <array>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QWidget;

class Figure;
class RubberViews;
class VRadioSet;
class VWindow;

namespace sandrill {

class TracksWhenShown;


// The form parts and window steps the two analysis plot windows (results and
// pre-analysis) have in common, so that they look and behave alike.
class AnalysisPlotForm
{
public:
    // Object name, caption, no close box, a maximize button, the design size
    // and the compact font every control inherits. Returns the bold variant
    // of that font.
    static QFont setUpWindow(VWindow *window, const QString &name, const QString &caption, int designWidth,
                             int designHeight);

    // The bold well-name label at the top left.
    static QLabel *wellNameLabel(VWindow *window, const QFont &bold);

    // The "Analysis Interval" group at form x `left` with its six buttons
    // ("Well", "1".."5") at the form x positions `buttonLefts`; "Well" is
    // selected and the only one enabled.
    struct IntervalChoice
    {
        QGroupBox *box = nullptr;
        QLabel *caption = nullptr;
        VRadioSet *buttons = nullptr;
    };
    static IntervalChoice intervalChoice(VWindow *window, const QFont &bold, int left,
                                         const std::array<int, 6> &buttonLefts);

    // The centred read-out above a track and the track itself.
    static QLabel *readoutLabel(QWidget *parent, int x, int y, int w, int h);
    static Figure *trackFigure(QWidget *parent, int x, int y, int w, int h);

    // Drops every graph of the tracks and blanks their read-outs, so the
    // window shows what it showed before its first plot.
    static void emptyTracks(std::initializer_list<Figure *> figures, std::initializer_list<QLabel *> readouts);

    // On opening: the resizer records the design, the window is centred
    // across the main screen 200 pixels from its top, the caption is set.
    static void placeOnOpen(VWindow *window, RubberViews &views, int designWidth, int designHeight,
                            const QString &caption);

    // Shows the window, brings it to the front and runs its activate steps at
    // once (nothing for a closed window, nor for a hidden one while plot
    // windows are kept off screen). An open window refreshed by a main-window
    // edit is not brought forward: its activate steps run and hand the focus
    // back to the edited field, so the edit raises no plot window.
    // A window that opens has the tracks it waits for built and its pictures
    // drawn before it shows.
    static void showFromCode(VWindow *window, TracksWhenShown &tracks);

    // Return: the window hides and the main window comes to the front.
    static void returnToMainWindow(VWindow *window);
};

} // namespace sandrill
