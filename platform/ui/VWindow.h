#pragma once

#include <QSize>
#include <QWidget>

class WindowScroller;

// Base of every program window. A window is a single instance reached through
// Windows::ref<W>() (see platform/Windows.h).
//
// A subclass builds its designed contents in its constructor (or in
// buildForm(), which Windows::ref calls before the open event) with absolute
// geometry in design pixels, WITHOUT handlers connected while it gives the
// controls their designed values; it connects its handlers (Handlers::on)
// after that. The Event_ hooks run inside the failure guard.
class VWindow : public QWidget
{
    Q_OBJECT

public:
    explicit VWindow(QWidget *parent = nullptr);
    ~VWindow() override;

    // Window events; override what the window needs.
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    virtual void Event_Resized() {}
    virtual bool Event_CancelClose() { return false; } // true keeps the window open
    virtual void Event_Close() {}

    // Builds the designed contents when not done in the constructor.
    virtual void buildForm() {}
    // Designed-visible windows are shown when they are created.
    virtual bool designedVisible() const { return true; }

    // What the window's "Capture Screen" button saves (WindowCapture): the
    // file name the save dialog offers, and the height added to the window's
    // own (a toolbar above the form).
    virtual QString captureFileName() const { return {}; }
    virtual int captureExtraHeight() const { return 0; }

    // The size the form was designed for; also sets the current size.
    void setDesignSize(int w, int h);
    QSize designSize() const { return m_designSize; }
    // The size the controls are laid out at: the window's, except in a
    // direction where the window is smaller than designed: there the designed
    // one, and the controls scroll (WindowScroller). Event_Resized lays out
    // by this size.
    QSize layoutSize() const;
    // A window the engineer cannot resize keeps its current size.
    void setResizable(bool resizable);
    // Close box (and no minimise/maximise buttons when false). A window
    // designed without one (by these or by its own window flags) ignores a
    // close request from the window manager.
    void setHasCloseBox(bool closeBox);
    bool hasCloseBox() const;

    // Closes from code: runs Event_CancelClose (true keeps it open) and
    // Event_Close, hides the window, marks it closed and deletes it later.
    // A closed instance is inert; the next Windows::ref creates a new one.
    void closeWindow();
    bool isClosed() const { return m_closed; }

    // Runs the activate steps now (for code that must have them done before it
    // goes on, e.g. right after showing the window). Unless the window is
    // active or brought to the front by the action, its next activation by
    // the window system runs them again.
    void activateFromCode();

    // Shows the window, brings it to the front, makes it active and runs its
    // activate steps before returning (also when it was visible already). The
    // window system restacks and activates it once the action returns to the
    // event loop (WindowFront); its own activation then does not run the
    // steps twice.
    void showAndRaise();

signals:
    // Emitted once when the window has closed (after Event_Close).
    void closed();

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    friend class Windows;
    friend class WindowFront;
    void finishClose();

    QSize m_designSize;
    bool m_closed = false;
    bool m_closing = false;
    bool m_active = false; // activate steps ran since the last deactivation
    bool m_awaitingPlacement = false; // shown without a place of its own, not yet placed
    bool m_placementCheckQueued = false;
    WindowScroller *m_scroller;
    bool m_pixelsKept = false;        // the window system keeps its covered pixels (WindowBackingStore)
};
