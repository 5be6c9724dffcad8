#include "platform/ui/RubberViews.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowScroller.h"
#include "platform/ui/Windows.h"
#include "tests/support/WindowReach.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

// Runs the test with the given available screen area.
struct AvailableArea
{
    explicit AvailableArea(const QRect &area) { WindowPlacement::setAvailableArea(area); }
    ~AvailableArea() { WindowPlacement::setAvailableArea(QRect()); }
};

// Laid out as the programs' large windows are: a tool bar, controls up to
// every edge of the design, a proportional resizer, a designed place that
// runs left of a small screen.
class LargeWindow : public VWindow
{
public:
    static constexpr int W = 1358;
    static constexpr int H = 886;
    LargeWindow()
    {
        setDesignSize(W, H);
        setMinimumSize(64, 64);
        Bar = new QToolBar(this);
        Bar->addAction(QStringLiteral("Import"));
        Bar->setGeometry(0, 0, W, 30);
        TopLeft = new QLabel(QStringLiteral("top left"), this);
        TopLeft->setGeometry(10, 40, 120, 20);
        Box = new QGroupBox(QStringLiteral("Box"), this);
        Box->setGeometry(W - 400, H - 300, 390, 290);
        Far = new QLineEdit(Box);
        Far->setGeometry(200, 250, 180, 30); // ends at the design's bottom right, less the margins
        Tall = new QLabel(QStringLiteral("plot"), this);
        Tall->setGeometry(14, 87, 325, 790); // taller than a small screen
    }
    void Event_Open() override
    {
        Views.init(this, W, H);
        move(-39, 200);
    }
    void Event_Resized() override { Views.resize(); }

    RubberViews Views;
    QToolBar *Bar;
    QLabel *TopLeft;
    QGroupBox *Box;
    QLineEdit *Far;
    QLabel *Tall;
};

class SmallWindow : public VWindow
{
public:
    SmallWindow()
    {
        setDesignSize(600, 400);
        Field = new QLineEdit(this);
        Field->setGeometry(500, 360, 90, 30);
    }
    void Event_Open() override { move(100, 80); }
    QLineEdit *Field;
};

class FixedLargeWindow : public VWindow
{
public:
    FixedLargeWindow()
    {
        setDesignSize(1300, 900);
        setResizable(false);
        Field = new QLineEdit(this);
        Field->setGeometry(1200, 860, 90, 30);
    }
    QLineEdit *Field;
};

class TallWindow : public VWindow
{
public:
    TallWindow() { setDesignSize(600, 1000); }
    void Event_Open() override { move(300, 100); }
};

class WindowScrollerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(WindowScroller, ScrollsOnlyInTheDirectionsWhereTheWindowIsSmallerThanDesigned)
{
    const QSize design(1000, 800);
    const QSize bars(16, 16);
    struct Case
    {
        const char *name;
        QSize window;
        bool horizontal, vertical;
        QSize viewport, contents;
    };
    const Case cases[] = {
        {"designed size", {1000, 800}, false, false, {1000, 800}, {1000, 800}},
        {"larger: scaled as before", {1200, 900}, false, false, {1200, 900}, {1200, 900}},
        {"lower", {1200, 700}, false, true, {1184, 700}, {1184, 800}},
        {"narrower", {900, 900}, true, false, {900, 884}, {1000, 884}},
        {"lower, the bar makes it narrower", {1010, 700}, true, true, {994, 684}, {1000, 800}},
        {"narrower, the bar makes it lower", {900, 810}, true, true, {884, 794}, {1000, 800}},
        {"smaller both ways", {640, 480}, true, true, {624, 464}, {1000, 800}},
    };
    for (const Case &c : cases) {
        const WindowScroller::Layout l = WindowScroller::layoutFor(c.window, design, bars);
        EXPECT_EQ(l.horizontal, c.horizontal) << c.name;
        EXPECT_EQ(l.vertical, c.vertical) << c.name;
        EXPECT_EQ(l.viewport, c.viewport) << c.name;
        EXPECT_EQ(l.contents, c.contents) << c.name;
    }
    // No design: nothing scrolls.
    EXPECT_FALSE(WindowScroller::layoutFor({10, 10}, QSize(), bars).vertical);

    // The room a window cut in one direction needs so that it scrolls only that way.
    EXPECT_EQ(WindowScroller::roomForBars({1000, 700}, design, bars), QSize(16, 0));
    EXPECT_EQ(WindowScroller::roomForBars({1010, 700}, design, bars), QSize(6, 0));
    EXPECT_EQ(WindowScroller::roomForBars({1016, 700}, design, bars), QSize(0, 0));
    EXPECT_EQ(WindowScroller::roomForBars({900, 800}, design, bars), QSize(0, 16));
    EXPECT_EQ(WindowScroller::roomForBars({900, 700}, design, bars), QSize(0, 0)); // scrolls both ways anyway
    EXPECT_EQ(WindowScroller::roomForBars({1000, 800}, design, bars), QSize(0, 0));
}

TEST_F(WindowScrollerTest, ALargeWindowOpensAtTheAreaWithEveryControlInReachAndLooksAsDesignedAtItsSize)
{
    // The designed layout, on the large test screen.
    LargeWindow *reference = Windows::ref<LargeWindow>();
    ASSERT_EQ(reference->size(), QSize(LargeWindow::W, LargeWindow::H));
    EXPECT_FALSE(WindowScroller::of(reference)->verticalBar());
    const auto designed = WindowReach::layoutOf(reference);
    const double designedFont = reference->Far->font().pointSizeF();
    reference->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const QRect area : {QRect(0, 0, 1280, 800), QRect(0, 0, 1024, 768), QRect(60, 24, 1024, 744)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(area.width()).arg(area.height()).toStdString());
        const AvailableArea small(area);
        LargeWindow *w = Windows::ref<LargeWindow>();
        WindowReach::expectInside(w, area);
        EXPECT_EQ(w->frameGeometry().size(), area.size());
        EXPECT_EQ(w->layoutSize(), QSize(LargeWindow::W, LargeWindow::H));
        WindowReach::expectEveryControlReachable(w);
        // The controls keep their designed size (not squeezed) while scrolled.
        EXPECT_EQ(w->Far->size(), QSize(180, 30));
        EXPECT_EQ(w->Far->font().pointSizeF(), designedFont);

        // Scrolled, then made a little smaller: still every control in reach.
        WindowScroller *scroller = WindowScroller::of(w);
        scroller->verticalBar()->setValue(37);
        scroller->horizontalBar()->setValue(51);
        EXPECT_EQ(w->TopLeft->pos(), QPoint(10 - 51, 40 - 37));
        // The bar stays in place, whole inside the window, above the form.
        EXPECT_EQ(w->Bar->geometry(), QRect(0, 0, w->width(), 30));
        EXPECT_TRUE(w->Bar->autoFillBackground());
        w->resize(w->size() - QSize(5, 9));
        EXPECT_EQ(w->TopLeft->pos(), QPoint(10, 40) - scroller->offset());
        EXPECT_EQ(w->Bar->geometry(), QRect(0, 0, w->width(), 30));
        WindowReach::expectEveryControlReachable(w);

        // Enlarged by the engineer to the designed size: as designed, nothing scrolls.
        scroller->verticalBar()->setValue(scroller->verticalBar()->maximum());
        w->resize(LargeWindow::W, LargeWindow::H);
        EXPECT_EQ(scroller->offset(), QPoint(0, 0));
        EXPECT_FALSE(scroller->verticalBar()->isVisible());
        EXPECT_FALSE(scroller->horizontalBar()->isVisible());
        EXPECT_EQ(WindowReach::layoutOf(w), designed);
        // Above the designed size the controls scale as before.
        w->resize(LargeWindow::W * 2, LargeWindow::H);
        EXPECT_EQ(w->Box->geometry(), QRect(2 * (LargeWindow::W - 400), LargeWindow::H - 300, 780, 290));
        w->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowScrollerTest, AWindowThatFitsIsLeftAsItIsAndAFixedSizeOneShrinksToo)
{
    const QRect area(0, 0, 1024, 768);
    const AvailableArea small(area);
    SmallWindow *fits = Windows::ref<SmallWindow>();
    EXPECT_EQ(fits->pos(), QPoint(100, 80));
    EXPECT_EQ(fits->size(), QSize(600, 400));
    EXPECT_FALSE(WindowScroller::of(fits)->verticalBar());
    EXPECT_FALSE(WindowScroller::of(fits)->horizontalBar());
    EXPECT_EQ(fits->Field->geometry(), QRect(500, 360, 90, 30));

    FixedLargeWindow *fixed = Windows::ref<FixedLargeWindow>();
    WindowReach::expectInside(fixed, area);
    EXPECT_EQ(fixed->frameGeometry().size(), area.size());
    WindowReach::expectEveryControlReachable(fixed);
    // The engineer may still enlarge it to its designed size, not beyond.
    EXPECT_EQ(fixed->maximumSize(), QSize(1300, 900));

    // Too tall only: it grows by the scroll bar's width and scrolls only up and down.
    TallWindow *tall = Windows::ref<TallWindow>();
    WindowReach::expectInside(tall, area);
    EXPECT_EQ(tall->frameGeometry().height(), area.height());
    EXPECT_EQ(tall->width(), 600 + WindowScroller::barExtents(tall).width());
    EXPECT_EQ(tall->x(), 300);
    EXPECT_TRUE(WindowScroller::of(tall)->layout().vertical);
    EXPECT_FALSE(WindowScroller::of(tall)->layout().horizontal);
    EXPECT_EQ(tall->layoutSize(), QSize(600, 1000));
}

TEST_F(WindowScrollerTest, AFieldReachedByKeyboardOrCodeScrollsIntoViewAndTheWheelScrolls)
{
    const AvailableArea small(QRect(0, 0, 1024, 768));
    LargeWindow *w = Windows::ref<LargeWindow>();
    QApplication::setActiveWindow(w);
    WindowScroller *scroller = WindowScroller::of(w);
    const WindowScroller::Layout l = scroller->layout();
    ASSERT_TRUE(l.vertical && l.horizontal);

    w->Far->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w->Far);
    const QRect far(w->Far->mapTo(w, QPoint(0, 0)), w->Far->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), l.viewport).contains(far));

    w->TopLeft->setFocusPolicy(Qt::StrongFocus);
    w->TopLeft->setFocus(Qt::TabFocusReason);
    EXPECT_GE(w->TopLeft->y(), w->Bar->height()); // below the bar, not under it
    EXPECT_GE(w->TopLeft->x(), 0);

    const int before = scroller->verticalBar()->value();
    QWheelEvent wheel(QPointF(5, 100), w->mapToGlobal(QPointF(5, 100)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel); // as from the mouse: passed on to the window
    QApplication::instance()->notify(w->TopLeft, &wheel);
    EXPECT_GT(scroller->verticalBar()->value(), before);
}
