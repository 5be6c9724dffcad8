/*
 * Tests a colour well control: colours set as numbers and as hex text, text dropped on it, clicks
 * that open a picker, drags that need a modifier, and the margin it takes from its height. The
 * fixture installs a scripted interaction before each test, so picker requests and drags are
 * counted and recorded and pickers are answered with queued colours instead of real dialogs. A
 * signal spy on ColorChange counts which operations announce a change.
 */
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/SmartColorWell.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

class SmartColorWellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui = ScriptedInteraction::installNew();
        window.resize(200, 100);
        well = new SmartColorWell(&window);
        // The 23-pixel height is what gives the Margin of 5 checked in the first test.
        well->setGeometry(10, 10, 89, 23);
        window.show();
    }
    // Installs nullptr so no later test sees this test's scripted interaction or its queued
    // answers.
    void TearDown() override { Interaction::install(nullptr); }

    // Feeds the text straight to the well's drop handler, with no real drag and drop.
    void drop(const QString &text)
    {
        QMimeData mime;
        mime.setText(text);
        well->Event_DropObject(&mime);
    }

    // Queried for the number of picker requests and for the texts of recorded drags.
    ScriptedInteraction *ui = nullptr;
    // Declared before the well, which is its child, so Qt deletes the well along with the window.
    QWidget window;
    SmartColorWell *well = nullptr;
};

TEST_F(SmartColorWellTest, TextRoundTripAndChangeEvents)
{
    QSignalSpy changes(well, &SmartColorWell::ColorChange);
    EXPECT_EQ(well->Margin, 5); // 23 pixels high
    EXPECT_EQ(well->PickerPromptText, "Pick a color:");

    well->setColor(0x0A00FF);
    EXPECT_EQ(well->getColorAsHexString(), "#0A00FF");
    EXPECT_EQ(changes.count(), 1);
    // The count stays at 1 because the colour does not change.
    well->setColor(0x0A00FF); // same colour: nothing
    EXPECT_EQ(changes.count(), 1);

    well->setColorFromHexString("#FF0000");
    EXPECT_EQ(well->getColor(), 0xFF0000u);
    well->setColorFromHexString("0A00FF");
    EXPECT_EQ(well->getColor(), 0x0A00FFu);
    // Three changes: the first setColor, then the two texts that each changed the colour.
    EXPECT_EQ(changes.count(), 3);
    well->setColorFromHexString("0A00FF"); // same text again: nothing
    EXPECT_EQ(changes.count(), 3);
    well->setColor(0x123456);
    // setColor resets the check for repeated text, so the same text is applied again.
    well->setColorFromHexString("0A00FF"); // after setColor the text applies again
    EXPECT_EQ(well->getColor(), 0x0A00FFu);

    // Dropped texts: masked to 24 bits; anything that is not a colour is ignored.
    const std::pair<const char *, std::uint32_t> drops[] = {
        {"#00FF00", 0x00FF00}, {"#FF12345678", 0x345678}, {"hello", 0x345678}, {"#", 0x345678},
        {"#12 34", 0x345678},  {"  #ABCDEF ", 0xABCDEF}, {"#ffffffffffffffffff", 0xABCDEF}};
    // Worked example: "#FF12345678" is 0xFF12345678, whose low 24 bits are 0x345678. "hello", "#"
    // and "#12 34" leave 0x345678. Outer spaces are ignored. Eighteen f's overflow 64 bits, so
    // that text is ignored and 0xABCDEF stays.
    for (const auto &[text, expected] : drops) {
        drop(QString::fromUtf8(text));
        EXPECT_EQ(well->getColor(), expected) << text;
    }
}

TEST_F(SmartColorWellTest, ClickPicksAndDragNeedsAModifier)
{
    QSignalSpy changes(well, &SmartColorWell::ColorChange);
    // A plain click opens the picker; a confirmation always announces the colour.
    ui->queueColor(QColor(0, 0, 0));
    QTest::mouseClick(well, Qt::LeftButton, Qt::NoModifier, QPoint(40, 11));
    EXPECT_EQ(ui->colorRequests(), 1);
    // Announced even though the picker returned a colour that was not checked against the old one.
    EXPECT_EQ(changes.count(), 1);
    ui->queueColor(std::nullopt); // cancelled: nothing
    // A click at (2,2), outside the colour box, still opens the picker.
    QTest::mouseClick(well, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(ui->colorRequests(), 2);
    EXPECT_EQ(changes.count(), 1);

    struct Case
    {
        Qt::KeyboardModifiers mods;
        QPoint press;
        QPoint move;
        bool drags;
    };
    // These cases fit a threshold of 4 pixels along one axis, not a combined distance. A move of
    // (3,3) is about 4.2 pixels diagonally yet does not drag.
    const Case cases[] = {
        {Qt::NoModifier, {40, 11}, {50, 11}, false},      // no modifier: tracks the pressed look
        {Qt::ControlModifier, {40, 11}, {44, 11}, true},   // 4 pixels: a drag
        {Qt::AltModifier, {40, 11}, {40, 15}, true},
        {Qt::ControlModifier, {40, 11}, {43, 14}, false},  // 3 pixels both ways: no drag
        {Qt::ControlModifier, {2, 11}, {20, 11}, false},   // outside the colour box
    };
    for (const Case &c : cases) {
        const int dragsBefore = ui->drags().size();
        const int picksBefore = ui->colorRequests();
        // Any picker opened on release is cancelled, so the colour stays the same between cases.
        ui->queueColor(std::nullopt);
        QTest::mousePress(well, Qt::LeftButton, c.mods, c.press);
        // Built by hand so the move reports the left button as held and carries the case's
        // modifiers.
        QMouseEvent move(QEvent::MouseMove, QPointF(c.move), well->mapToGlobal(QPointF(c.move)), Qt::NoButton,
                         Qt::LeftButton, c.mods);
        QApplication::sendEvent(well, &move);
        QTest::mouseRelease(well, Qt::LeftButton, c.mods, c.move);
        EXPECT_EQ(ui->drags().size() - dragsBefore, c.drags ? 1 : 0) << c.press.x() << " " << c.move.x();
        EXPECT_EQ(ui->colorRequests() - picksBefore, c.drags ? 0 : 1) << c.press.x() << " " << c.move.x();
        if (c.drags) {
            // The drag carries the colour as hex text.
            EXPECT_EQ(ui->drags().last(), well->getColorAsHexString());
        }
    }

    // Released outside the control: no picker.
    const int picks = ui->colorRequests();
    QTest::mousePress(well, Qt::LeftButton, Qt::NoModifier, QPoint(40, 11));
    QMouseEvent out(QEvent::MouseMove, QPointF(120, 11), well->mapToGlobal(QPointF(120, 11)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(well, &out);
    // Moving outside the control while pressed drops the pressed look, and the release then opens
    // nothing.
    EXPECT_FALSE(well->pressedLook());
    QTest::mouseRelease(well, Qt::LeftButton, Qt::NoModifier, QPoint(120, 11));
    EXPECT_EQ(ui->colorRequests(), picks);
}

TEST(SmartColorWellMargin, ByHeightUnlessSet)
{
    const struct
    {
        int height;
        std::int64_t formMargin, margin;
    } cases[] = {{19, 0, 2}, {20, 0, 5}, {23, 3, 3}, {23, -4, 0}};
    for (const auto &c : cases) {
        QWidget w;
        auto *well = new SmartColorWell(&w);
        // Set before the geometry, so the resize and show that follow see the form value.
        well->Margin = c.formMargin;
        well->setGeometry(0, 0, 89, c.height);
        w.show();
        EXPECT_EQ(well->Margin, c.margin) << c.height << " " << c.formMargin;
    }
}

} // namespace
