/*
 * Tests the platform's widget wrappers through their handlers. A Recorder collects what each
 * connected member function saw, and the fixture routes every failure reported to FailureGuard
 * into its reports list. Each test attaches handlers with Handlers::on and drives the control
 * either from code or with QTest key, mouse and focus events. It then compares the recorded log,
 * counts or values. Since gtest builds a new fixture per test, each test starts with an empty log
 * and an empty reports list, and TearDown removes the guard handler.
 */
#include "platform/core/FailureGuard.h"
#include "platform/core/Handlers.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VControlSet.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/VTextField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace {
// A receiver that records what its handlers saw.
class Recorder : public QObject
{
public:
    QStringList log;
    void onChange() { log << "change"; }
    void onCommit() { log << "commit"; }
    void onIndex(int i) { log << QString("index %1").arg(i); }
    // Logs every key but marks only X as handled, so a swallowed key can be told from one that
    // still reaches the control.
    void onKey(int key, bool &handled)
    {
        log << QString("key %1").arg(key);
        handled = key == Qt::Key_X;
    }
};

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the message of each reported failure; later tests count these to check that one
        // throwing handler is reported once per call.
        FailureGuard::setHandler([this](const std::exception *e) {
            reports << QString::fromUtf8(e->what());
            return true;
        });
    }
    void TearDown() override { FailureGuard::clearHandler(); }
    QStringList reports;
    Recorder rec;
};
} // namespace

TEST_F(ControlsTest, TextFieldRunsItsHandlerOnEveryAssignmentFromCodeAndEveryEdit)
{
    VTextField field;
    Handlers::on(&field, &VTextField::TextChange, &rec, &Recorder::onChange);
    field.setText("1200");
    field.setText("1200"); // unchanged text: the handler runs again
    // Two calls with the same text give 2 entries, so setText raises TextChange on every call, not
    // only on a real change.
    EXPECT_EQ(rec.log.size(), 2);
    QTest::keyClicks(&field, "5");
    EXPECT_EQ(rec.log.size(), 3);
    EXPECT_EQ(field.text(), "12005");
    // The typed "5" made the third entry and clear() makes the fourth, so edits and clearing raise
    // the same event as assignments.
    field.clear();
    EXPECT_EQ(rec.log.size(), 4);
}

TEST_F(ControlsTest, TextAreaRunsItsHandlerOnEveryAssignmentFromCode)
{
    VTextArea area;
    Handlers::on(&area, &VTextArea::TextChange, &rec, &Recorder::onChange);
    area.setText("a\nb");
    area.setText("a\nb");
    EXPECT_EQ(rec.log.size(), 2);
    EXPECT_EQ(area.text(), "a\nb");
}

TEST_F(ControlsTest, CommitKeysStillReachTheFieldAndFocusLossCommits)
{
    QWidget window;
    auto *field = new VTextField(&window);
    auto *next = new VTextField(&window);
    next->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus(Qt::OtherFocusReason);
    Handlers::on(field, &VTextField::Commit, &rec, &Recorder::onCommit);
    Handlers::on(field, &VTextField::KeyDown, &rec, &Recorder::onKey);

    int returnPressed = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&] { ++returnPressed; });
    QTest::keyClick(field, Qt::Key_Return);
    // KeyDown logs Return before Commit runs, and because onKey leaves Return unhandled, QLineEdit
    // still emits returnPressed.
    EXPECT_EQ(rec.log, (QStringList{QString("key %1").arg(Qt::Key_Return), "commit"}));
    EXPECT_EQ(returnPressed, 1); // the key still reached the field

    rec.log.clear();
    // Keypad Enter arrives as Key_Enter, a different key from Return, and commits as well.
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(rec.log.contains("commit"));

    // KeyDown can swallow a key.
    rec.log.clear();
    QTest::keyClicks(field, "x");
    // X was marked handled, so it was never inserted and the field stays empty.
    EXPECT_EQ(field->text(), "");

    // Tab commits, then moves the focus, and that focus loss commits again.
    rec.log.clear();
    QTest::keyClick(field, Qt::Key_Tab);
    // First the key itself, then the commit it causes, then a second commit from the focus-out as
    // focus moves to next.
    EXPECT_EQ(rec.log, (QStringList{QString("key %1").arg(Qt::Key_Tab), "commit", "commit"}));
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(ControlsTest, TextAreaCommitsLikeTheFieldAndKeepsItsLineEnds)
{
    QWidget window;
    auto *area = new VTextArea(&window);
    auto *next = new VTextField(&window);
    next->move(0, 80);
    window.show();
    QApplication::setActiveWindow(&window);
    area->setFocus(Qt::OtherFocusReason);
    Handlers::on(area, &VTextArea::Commit, &rec, &Recorder::onCommit);
    Handlers::on(area, &VTextArea::KeyDown, &rec, &Recorder::onKey);

    QTest::keyClicks(area, "ab");
    rec.log.clear();
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(rec.log, (QStringList{QString("key %1").arg(Qt::Key_Return), "commit"}));
    // Return both commits and still inserts a line end.
    EXPECT_EQ(area->text(), "ab\n");

    QTest::keyClicks(area, "x");
    EXPECT_EQ(area->text(), "ab\n");

    rec.log.clear();
    QTest::keyClick(area, Qt::Key_Tab);
    EXPECT_EQ(rec.log, (QStringList{QString("key %1").arg(Qt::Key_Tab), "commit", "commit"}));
    EXPECT_TRUE(next->hasFocus());
    // Tab only moves the focus; no tab character is added to the text.
    EXPECT_EQ(area->text(), "ab\n");

    rec.log.clear();
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(area, &popup);
    // A popup focus-out logs nothing: no commit and no key.
    EXPECT_TRUE(rec.log.isEmpty());
}

TEST_F(ControlsTest, FocusLossByWindowSwitchOrPopupDoesNotCommit)
{
    struct Case
    {
        Qt::FocusReason reason;
        bool commits;
    };
    // Each case pairs a focus-out reason with whether Commit runs; LostFocus is expected once
    // either way.
    const Case cases[] = {{Qt::MouseFocusReason, true},
                          {Qt::TabFocusReason, true},
                          {Qt::OtherFocusReason, true},
                          {Qt::ActiveWindowFocusReason, false},
                          {Qt::PopupFocusReason, false}};
    for (const Case &c : cases) {
        VTextField field;
        int commits = 0, lost = 0;
        Handlers::on(&field, &VTextField::Commit, &rec, [&] { ++commits; });
        Handlers::on(&field, &VTextField::LostFocus, &rec, [&] { ++lost; });
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(&field, &out);
        // Streaming the reason's number labels the failing case.
        EXPECT_EQ(commits, c.commits ? 1 : 0) << int(c.reason);
        EXPECT_EQ(lost, 1);
    }
}

TEST_F(ControlsTest, CheckPopupSliderRunOnRealChangesOnly)
{
    VCheckBox box;
    Handlers::on(&box, &VCheckBox::Action, &rec, &Recorder::onChange);
    box.setValue(true);
    box.setValue(true);
    box.setValue(false);
    // The repeated true adds nothing: one entry for false to true, one for true to false.
    EXPECT_EQ(rec.log.size(), 2);

    rec.log.clear();
    VPopupMenu popup;
    popup.addItems({"a", "b", "c"});
    Handlers::on(&popup, &VPopupMenu::Change, &rec, &Recorder::onChange);
    popup.setListIndex(1);
    popup.setListIndex(1);
    EXPECT_EQ(rec.log.size(), 1);
    popup.setFireOnEveryAssignment(true); // the hidden replot popup
    popup.setListIndex(1);
    popup.setListIndex(2);
    // Once every assignment fires, the repeated 1 and the change to 2 bring the count from 1 to 3.
    EXPECT_EQ(rec.log.size(), 3);
    // Three items allow indices 0 to 2, so 3 throws and adds no entry.
    EXPECT_THROW(popup.setListIndex(3), VFailure);
    popup.setCurrentIndex(0); // the Qt name takes the same road
    EXPECT_EQ(rec.log.size(), 4);

    rec.log.clear();
    VSlider slider;
    slider.setRange(0, 10);
    Handlers::on(&slider, &VSlider::ValueChanged, &rec, &Recorder::onChange);
    slider.setValue(3);
    slider.setValue(3);
    EXPECT_EQ(rec.log.size(), 1);
}

TEST_F(ControlsTest, SliderTellsItsHandlerWhenCodeAskedForAValueOutsideItsRange)
{
    VSlider slider;
    slider.setRange(5, 22);
    slider.setValue(11);
    QList<std::pair<int, bool>> seen;
    Handlers::on(&slider, &VSlider::ValueChanged, &rec,
                 [&] { seen.append({slider.value(), slider.clampedFromCode()}); });
    slider.setValue(30); // shows 22, which is not what the code had
    slider.setValue(12);
    slider.setValue(2); // shows 5
    slider.setValue(5); // no change: no handler
    // Inside the handler, 30 reads as the maximum 22 and 2 as the minimum 5, both flagged; 12 lies
    // within 5..22 and is not flagged.
    EXPECT_EQ(seen, (QList<std::pair<int, bool>>{{22, true}, {12, false}, {5, true}}));
    // setValue(5) ran no handler yet leaves the flag false, so an in-range assignment clears it.
    EXPECT_FALSE(slider.clampedFromCode());
}

TEST_F(ControlsTest, RadioSetRaisesItsActionWithTheMemberIndexAlsoWhenAlreadySelected)
{
    QWidget box;
    VRadioSet set;
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(QString::number(i), &box);
        b->move(0, 20 * i);
        EXPECT_EQ(set.add(b), i);
    }
    box.show();
    Handlers::on(&set, &VRadioSet::Action, &rec, &Recorder::onIndex);
    set.select(2);
    set.select(2);
    EXPECT_EQ(set.selectedIndex(), 2);
    QTest::mouseClick(set.member(1), Qt::LeftButton);
    // Selecting the already selected member 2 raises Action again, giving "index 2" twice before
    // the click.
    EXPECT_EQ(rec.log, (QStringList{"index 2", "index 2", "index 1"}));
    EXPECT_EQ(set.selectedIndex(), 1);
    EXPECT_THROW(set.member(3), VFailure);
    set.setMemberEnabled(0, false);
    EXPECT_FALSE(set.memberEnabled(0));
}

TEST_F(ControlsTest, HandlersGuardEveryCallAndForwardLeadingArguments)
{
    VPushButton button("Go");
    int runs = 0;
    Handlers::on(&button, &VPushButton::Action, &rec, [&] {
        ++runs;
        throw VFailure(VFailure::Kind::NilObject, "nil object");
    });
    // press() and click() each run the throwing handler; the test goes on, so the exception does
    // not leave either call.
    button.press();
    button.click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(reports, (QStringList{"nil object", "nil object"}));

    // A handler may take fewer arguments than the signal has.
    VRadioSet set;
    int calls = 0;
    // The lambda takes no arguments while Action carries an index; the trailing argument is
    // dropped.
    Handlers::on(&set, &VRadioSet::Action, &rec, [&] { ++calls; });
    QWidget parent;
    set.add(new QRadioButton(&parent));
    set.select(0);
    EXPECT_EQ(calls, 1);
}

TEST_F(ControlsTest, FailureInAHandlerRunByAnAssignmentStopsTheAssigningCode)
{
    // The handler of a value set from code runs synchronously; its failure ends
    // the code that set the value, and is reported once.
    VCheckBox box;
    VPopupMenu popup;
    popup.addItems({"a", "b"});
    VSlider slider;
    slider.setRange(0, 5);
    auto fail = [] { throw VFailure(VFailure::Kind::OutOfBounds, "index out of bounds"); };
    Handlers::on(&box, &VCheckBox::Action, &rec, fail);
    Handlers::on(&popup, &VPopupMenu::Change, &rec, fail);
    Handlers::on(&slider, &VSlider::ValueChanged, &rec, fail);
    int reached = 0;
    VPushButton b1, b2, b3;
    Handlers::on(&b1, &VPushButton::Action, &rec, [&] { box.setValue(true); ++reached; });
    Handlers::on(&b2, &VPushButton::Action, &rec, [&] { popup.setListIndex(1); ++reached; });
    Handlers::on(&b3, &VPushButton::Action, &rec, [&] { slider.setValue(4); ++reached; });
    b1.press();
    b2.press();
    b3.press();
    // Each value handler threw inside setValue or setListIndex, ending the button's lambda before
    // ++reached.
    EXPECT_EQ(reached, 0);
    // Three presses give three reports: a failure is not reported again by the outer handler.
    EXPECT_EQ(reports.size(), 3);
    // The assigned values remain although their handlers failed.
    EXPECT_TRUE(box.value());
    EXPECT_EQ(popup.listIndex(), 1);
    EXPECT_EQ(slider.value(), 4);
}

TEST_F(ControlsTest, ControlSetSharesOneHandlerByIndex)
{
    QWidget parent;
    VControlSet<VTextField> fields;
    for (int i = 0; i < 3; ++i)
        fields.add(new VTextField(&parent));
    QList<int> seen;
    // The shared handler gets the member's position in order of add, so field 2 reports 2.
    fields.on(&VTextField::TextChange, &rec, [&](int index) { seen << index; });
    fields(2)->setText("a");
    fields(0)->setText("b");
    EXPECT_EQ(seen, (QList<int>{2, 0}));
    // Only three fields were added, so index 3 throws.
    EXPECT_THROW(fields(3), VFailure);
}
