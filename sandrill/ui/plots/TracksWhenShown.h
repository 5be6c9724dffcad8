#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QEvent;
class QWidget;

namespace sandrill {

// The one way the plot windows build their tracks: at once, except while the
// window is hidden and the action under way keeps plot windows off screen
// (PlotsKeptOffScreen: a model load, which hides them at its start). Then the
// last build asked for waits and runs when the window is next shown, whatever
// shows it, before it appears; a window the action leaves hidden costs
// nothing and never shows older tracks than the last ones asked for.
class TracksWhenShown : public QObject
{
    Q_OBJECT

public:
    // Watches `window` (its parent) for its next showing.
    explicit TracksWhenShown(QWidget *window);

    // Runs `build` now, or keeps it, in place of one kept before, for the
    // window's next showing.
    void request(std::function<void()> build);
    // The window's tracks were emptied: the build that waits is dropped.
    void drop();
    bool due() const { return static_cast<bool>(m_due); }
    // Runs the build that waits now (code that draws the window's pictures
    // before it shows it). A failure propagates; the build is gone then too.
    void buildDue();
    // True once after a showing that ran a waiting build (also a failed
    // one), until the next request or hide: a window whose activation
    // rebuilds its tracks need not do it again as it appears.
    bool takeBuiltAsShown();
    // Diagnostics: how many builds have run, at once or as the window appeared.
    std::int64_t builds() const { return m_builds; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_due;
    bool m_builtAsShown = false;
    std::int64_t m_builds = 0;
};

} // namespace sandrill
