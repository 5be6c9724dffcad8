/*
 * A GoogleTest suite that checks the plot settings window `mw` built by `SettingsFixture`: its
 * starting values, its control layout and tab order, its menu captions and Alt keys, its font list
 * and how it scales on resize. Controls are found by object name, and positions are measured
 * against `mw->content`, so the menu bar's height does not enter them. Tests that send keys first
 * call `showWindows()`, activate the window and `settle()`, because focus, Alt keys and popups
 * only work in a shown, active window. The `GlobalData_*` globals and the graphs are checked
 * afterwards to prove that building the window ran no change handler.
 */
#include "SettingsFixture.h"

#include "corvinth/ui/app/HelpWindow.h"
#include "corvinth/ui/plots/MenuBar1.h"
#include "platform/ui/SmartColorWell.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextField.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include <functional>
#include <utility>

namespace corvinth {
namespace {

class SettingsFormTest : public SettingsFixture
{
protected:
    // Looks a child up by object name and records a failure naming it, but still returns the null,
    // so callers must not dereference it unchecked.
    QWidget *control(const char *name) const
    {
        auto *w = mw->findChild<QWidget *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // A control's rectangle in the window's designed coordinates.
    QRect windowRect(const char *name) const
    {
        QWidget *w = control(name);
        // The origin is mapped into the content widget rather than the window. A missing control
        // yields an empty rectangle, so the comparison fails instead of crashing.
        return w ? QRect(w->mapTo(mw->content, QPoint(0, 0)), w->size()) : QRect();
    }
    QString text(const char *name) const { return static_cast<VTextField *>(control(name))->text(); }
};

TEST_F(SettingsFormTest, NewWindowShowsTheDesignedValuesAndRanNoHandler)
{
    // Four plot groups. Odd `k` (1 and 3) carry the reverse title, and even `k` carry the forward
    // one.
    for (int k = 0; k < 4; ++k) {
        const PlotGroupControls &g = mw->group(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(g.eTitle->text(), k % 2 ? "VX Interference - Reverse" : "VX Interference - Forward");
        EXPECT_EQ(g.eYlabel->text(), "Y-Data");
        EXPECT_EQ(g.ScalinFactor->text(), "1.0");
        EXPECT_EQ(g.ShiftFactor->text(), "0");
        EXPECT_EQ(g.eMaxX->text(), "1");
        EXPECT_EQ(g.eMaxY->text(), "1");
        EXPECT_EQ(g.eMinX->text(), "0");
        EXPECT_EQ(g.eMinY->text(), "0");
        // Group #2 is unusable only through its disabled box.
        EXPECT_EQ(g.box->isEnabled(), k < 2);
        EXPECT_EQ(g.eMaxX->isEnabled(), k < 2);
        // `isEnabledTo(box)` is true only if the field is enabled up to its box, so `eMaxX` itself
        // stays enabled and only the box disables it.
        EXPECT_TRUE(g.eMaxX->isEnabledTo(g.box));
    }
    EXPECT_TRUE(mw->cShowGrid->value());
    EXPECT_FALSE(mw->cShowLegend->value());
    EXPECT_FALSE(mw->cShowMinorGrid->value());
    EXPECT_EQ(mw->pLocation->currentText(), "top right");
    EXPECT_EQ(mw->sAxisLabelSize->value(), 14);
    EXPECT_EQ(mw->sTickLabelSize->value(), 12);
    EXPECT_EQ(mw->sTitleSize->value(), 18);
    EXPECT_EQ(mw->sLegendTextSize->value(), 11);
    EXPECT_EQ(mw->wTraceColor->getColor(), 0x000000u);
    EXPECT_EQ(mw->pLineStyle->currentText(), "solid");
    EXPECT_EQ(mw->sLineWidth->value(), 1);
    EXPECT_EQ(mw->TextLineW->text(), "1");
    EXPECT_EQ(mw->pMarkerStyle->currentText(), "none");
    EXPECT_EQ(mw->sMarkerSize->value(), 7);
    EXPECT_EQ(mw->TextMarkerW->text(), "7");
    EXPECT_FALSE(mw->cMarkerSolid->value());
    EXPECT_TRUE(mw->TextLineW->isReadOnly());

    // Slider ranges: half to twice the starting size.
    const std::pair<VSlider *, std::pair<int, int>> ranges[] = {
        {mw->sAxisLabelSize, {7, 28}}, {mw->sTickLabelSize, {6, 24}}, {mw->sTitleSize, {9, 36}},
        {mw->sLegendTextSize, {5, 22}}, {mw->sLineWidth, {1, 10}},    {mw->sMarkerSize, {3, 20}}};
    // Each bound is reported with the slider's object name, so a failing row can be identified.
    for (const auto &[slider, range] : ranges) {
        EXPECT_EQ(slider->minimum(), range.first) << slider->objectName().toStdString();
        EXPECT_EQ(slider->maximum(), range.second) << slider->objectName().toStdString();
    }

    // No handler ran: the module and the graphs are as they were.
    EXPECT_EQ(GlobalData_Plots.ScalFact, 0);
    EXPECT_EQ(GlobalData_Plots.ShiftFact, 0);
    // No current graph was chosen while the window was filled.
    EXPECT_FALSE(GlobalData_PlotRefs.mGraph);
    EXPECT_EQ(GlobalData_General.NoCalc, 0);
    // The graphs keep their own defaults: Arial text and an empty title.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(graph(k)->TextFont, "Arial");
        EXPECT_TRUE(graph(k)->Title.isEmpty());
    }
}

TEST_F(SettingsFormTest, ControlsStandAtTheirWindowPositionsInsideTheirBoxes)
{
    // `rect` is in content coordinates, and `box` is the object name of the control's direct
    // parent.
    struct Case
    {
        const char *name;
        const char *box;
        QRect rect;
    };
    const Case cases[] = {
        {"GroupBox2", "gSetings", {24, 45, 226, 285}},
        {"GroupBox9", "gSetings", {260, 350, 226, 285}},
        {"eTitle", "GroupBox2", {80, 75, 156, 22}},
        {"lAxisLabelSize10", "GroupBox2", {38, 139, 93, 35}},
        {"StaticText1", "GroupBox2", {171, 207, 55, 18}},
        {"eMaxX", "GroupBox2", {171, 229, 55, 22}},
        {"pAutoFitX", "GroupBox2", {168, 292, 61, 22}},
        {"eMaxX1", "GroupBox7", {407, 230, 55, 22}},
        {"Label2", "GroupBox7", {407, 208, 55, 18}},
        {"pAutoFitX2", "GroupBox8", {168, 598, 61, 22}},
        {"eMinY3", "GroupBox9", {340, 565, 55, 22}},
        {"ShiftFactor3", "GroupBox9", {391, 481, 68, 22}},
        {"pLocation", "GroupBox6", {379, 682, 89, 20}},
        {"cShowGrid", "GroupBox6", {37, 682, 80, 21}},
        {"sLegendTextSize", "GroupBox3", {146, 935, 89, 20}},
        {"pFont", "GroupBox3", {98, 774, 140, 20}},
        {"wTraceColor", "GroupBox5", {279, 774, 89, 23}},
        {"TextMarkerW", "GroupBox5", {450, 900, 29, 22}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(windowRect(c.name), c.rect);
        // This assertion comes before `parentWidget()` is dereferenced, so a missing control stops
        // this case rather than crashing.
        ASSERT_TRUE(control(c.name));
        EXPECT_EQ(control(c.name)->parentWidget()->objectName(), c.box);
    }
}

TEST_F(SettingsFormTest, TabVisitsThePlotFieldsAndTheReadoutsOnly)
{
    showWindows();
    mw->eTitle->setFocus();
    settle();
    QStringList visited;
    // 17 presses cover the seven remaining group-0 fields, the eight group-1 fields and the two
    // read-outs. Two more prove that the cycle wraps back to `eTitle` and `eYlabel`.
    for (int i = 0; i < 19; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        visited << QApplication::focusWidget()->objectName();
    }
    // Group #2 is disabled at first, so Tab passes from plot 1 to the read-outs.
    EXPECT_EQ(visited, (QStringList{"eYlabel", "ScalinFactor", "ShiftFactor", "eMinX", "eMaxX", "eMinY", "eMaxY",
                                    "eTitle1", "eYlabel1", "ScalinFactor1", "ShiftFactor1", "eMinX1", "eMaxX1",
                                    "eMinY1", "eMaxY1", "TextLineW", "TextMarkerW", "eTitle", "eYlabel"}));
}

// What an entry shows, and the letter that its Alt key (or, in an open menu,
// the letter alone) chooses it by.
struct Caption
{
    QString shown;
    QChar key;
};
// The character after the first `&` is the key, lowercased. For example, "&File" gives "File" and
// 'f'. No `&`, or an `&` as the last character, gives a null `QChar`, which then fails `isLetter`.
Caption caption(const QAction *a)
{
    const QString text = a->text();
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    const QChar key = amp >= 0 && amp + 1 < text.size() ? text[amp + 1].toLower() : QChar();
    return {QString(text).remove(QLatin1Char('&')), key};
}

TEST_F(SettingsFormTest, FileMenuOffersNoPrintingAndInfoStandsBesideIt)
{
    QStringList shown, hidden;
    for (QAction *a : mw->menuBar1->FileMenu->actions())
        (a->isVisible() ? shown : hidden) << (a->isSeparator() ? QStringLiteral("-") : caption(a).shown);
    EXPECT_EQ(shown, (QStringList{"Load Workspace...", "-", "Save Workspace...", "Save Plots to File...", "-", "Exit"}));
    EXPECT_EQ(hidden, (QStringList{"-", "Print Plots...", "Print Page Setup..."}));
    QStringList top;
    for (QAction *a : mw->menuBar1->actions())
        top << caption(a).shown;
    EXPECT_EQ(top, (QStringList{"File", "Info"}));
    // Entries are reached by Alt keys only, never by shortcuts.
    for (QAction *a : mw->menuBar1->FileMenu->actions())
        EXPECT_TRUE(a->shortcut().isEmpty());

    // Every entry has an Alt key, none shared within its menu.
    for (const QList<QAction *> &menu : {mw->menuBar1->actions(), mw->menuBar1->FileMenu->actions()}) {
        QString keys;
        for (const QAction *a : menu) {
            if (a->isSeparator())
                continue;
            const QChar key = caption(a).key;
            EXPECT_TRUE(key.isLetter()) << a->text().toStdString();
            // `keys` accumulates the letters already seen in this menu, so a repeat is caught.
            EXPECT_FALSE(keys.contains(key)) << a->text().toStdString();
            keys += key;
        }
    }
}

TEST_F(SettingsFormTest, AltFOpensTheFileMenuAndTypesNothingIntoTheField)
{
    showWindows();
    mw->activateWindow();
    // Alt keys reach the menu bar only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
    mw->eTitle->setFocus();
    settle();
    const QString before = mw->eTitle->text();
    QTest::keyClick(mw->eTitle, Qt::Key_F, Qt::AltModifier);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), mw->menuBar1->FileMenu);
    EXPECT_EQ(mw->eTitle->text(), before);
    // The popup is closed so that it does not stay grabbed into later tests.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// With File open by its Alt key, an item's letter chooses it.
TEST_F(SettingsFormTest, AnItemsLetterChoosesItInTheOpenFileMenu)
{
    showWindows();
    mw->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
    // Each letter is paired with a counter of the dialogs that `ui` was asked to show. The entry
    // is judged chosen when its counter rises by one.
    const std::pair<Qt::Key, std::function<qsizetype()>> items[] = {
        {Qt::Key_L, [this] { return ui->openRequests().size(); }},
        {Qt::Key_P, [this] { return ui->saveRequests().size(); }}};
    // Each pass reopens File from the title field, since choosing an item closes the menu.
    for (const auto &[key, asked] : items) {
        SCOPED_TRACE(key);
        mw->eTitle->setFocus();
        settle();
        const QString before = mw->eTitle->text();
        const qsizetype askedBefore = asked();
        QTest::keyClick(mw->eTitle, Qt::Key_F, Qt::AltModifier);
        settle();
        ASSERT_EQ(QApplication::activePopupWidget(), mw->menuBar1->FileMenu);
        QTest::keyClick(mw->menuBar1->FileMenu, key);
        settle();
        EXPECT_EQ(asked(), askedBefore + 1); // its dialog was asked for (and cancelled)
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(mw->eTitle->text(), before);
    }
}

// Info has no drop-down: its Alt key opens the about page at once, and the
// field that had the focus gets no "i".
TEST_F(SettingsFormTest, AltIOpensInfoAndTypesNothingIntoTheField)
{
    showWindows();
    mw->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
    // Reset first, so that reading 1 afterwards shows this key press opened the page.
    GlobalData_Main.HelpWindowIndex = 0;
    mw->eTitle->setFocus();
    settle();
    const QString before = mw->eTitle->text();
    QTest::keyClick(mw->eTitle, Qt::Key_I, Qt::AltModifier);
    settle();
    EXPECT_EQ(mw->eTitle->text(), before);
    EXPECT_EQ(GlobalData_Main.HelpWindowIndex, 1);
    // The help window is looked up without being created, so a non-null result proves the key
    // opened it.
    HelpWindow *help = Windows::existing<HelpWindow>();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Hidden so that the window does not carry over visibly.
    help->hide();
}

TEST_F(SettingsFormTest, FontListHasSystemRowsSortedAndSelectsSystemWithoutTouchingAGraph)
{
    QStringList rows;
    for (int i = 0; i < mw->pFont->count(); ++i)
        rows << mw->pFont->itemText(i);
    EXPECT_TRUE(rows.contains("System"));
    EXPECT_TRUE(rows.contains("SmallSystem"));
    // Only neighbouring rows are compared. Together they prove the whole list is sorted, ignoring
    // letter case.
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].compare(rows[i], Qt::CaseInsensitive), 0) << rows[i - 1].toStdString();
    EXPECT_EQ(mw->pFont->currentText(), "System");

    // Even with a current graph, opening the window leaves every font alone.
    Windows::closeAll();
    // `Initialize(1)` gives one plot group, that is, graphs 0 and 1.
    pw = Windows::ref<PlotWindow>();
    dut = pw->DUT;
    dut->Initialize(1);
    GlobalData_PlotRefs.mGraph = graph(0);
    mw = Windows::ref<MainWindow>();
    EXPECT_EQ(graph(0)->TextFont, "Arial");
    EXPECT_EQ(GlobalData_General.NoCalc, 0);
}

TEST_F(SettingsFormTest, ResizingScalesEveryControlAgainstTheDesignSize)
{
    showWindows();
    // The menu bar is added unscaled, so the content area is exactly twice the 513 × 990 design
    // size.
    const int menu = mw->menuBar1->height();
    mw->resize(2 * 513, 2 * 990 + menu);
    settle();
    // The design rectangle {80, 75, 156, 22} is doubled, giving {160, 150, 312, 44}.
    EXPECT_EQ(windowRect("eTitle"), QRect(160, 150, 312, 44));
    // This corresponds to a design box of {24, 655, 464, 65}, doubled in every field.
    EXPECT_EQ(windowRect("GroupBox6"), QRect(48, 1310, 928, 130));
    // The minimum size stays small, so scaling is not held back by the design size.
    EXPECT_EQ(mw->minimumSize(), QSize(64, 64));
}

} // namespace
} // namespace corvinth
