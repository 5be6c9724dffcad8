#pragma once

class QWidget;

namespace sandrill {

// The scope of one action that redraws plot windows (an edit, a button, a
// model load). When the outermost scope ends normally, the changed tracks of
// every plot window on screen are drawn side by side, one per core, so that
// the paints that follow only show their pictures. Nested scopes (a load that
// runs edits, an edit that refreshes the pre-analysis) leave it to the
// outermost one, so a window hidden by the end of the action is not drawn.
class PlotPictures
{
public:
    PlotPictures();
    ~PlotPictures();
    PlotPictures(const PlotPictures &) = delete;
    PlotPictures &operator=(const PlotPictures &) = delete;

    // The drawing itself, for the plot windows shown now.
    static void drawShown();
    // The pictures of a window about to be shown, so that it appears painted
    // with what it holds instead of empty while the action goes on.
    static void drawBeforeShowing(QWidget *window);

private:
    int m_failuresBefore;
};

} // namespace sandrill
