/*
 * Tests a table-like list box: rows, cells and tags with range checks, check-box and editable
 * cells, click handling and how a subclass overrides it, CellAction from inline edits, a
 * background paint hook, and row heights against the font. ProbeList subclasses the list to record
 * what its two virtual events receive and can claim them, so defaults can be compared with
 * overridden behaviour. Pixel checks grab the drawn list and read back colours or the extent of
 * dark text.
 */
#include "platform/core/FailureGuard.h"
#include "platform/core/Handlers.h"
#include "platform/core/VFailure.h"
#include "platform/ui/VListBox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

namespace {
class ProbeList : public VListBox
{
public:
    // x holds the row and y the column.
    QList<QPoint> backgroundCalls; // (row, col)
    QList<QRect> backgroundRects;
    QList<QList<int>> clicks;
    // Returning true marks the click as handled, which suppresses selection and check toggling.
    bool swallowClicks = false;
    bool paintOwnBackground = false;

    // Returning true after filling tells the list the background is done; false keeps the default
    // painting.
    bool Event_CellBackgroundPaint(QPainter &g, int row, int col, const QRect &rect) override
    {
        backgroundCalls << QPoint(row, col);
        backgroundRects << rect;
        if (paintOwnBackground) {
            g.fillRect(rect, Qt::red);
            return true;
        }
        return false;
    }
    bool Event_CellClick(int row, int col, int x, int y) override
    {
        clicks << QList<int>{row, col, x, y};
        return swallowClicks;
    }
};

QPoint cellCentre(VListBox &list, int row, int col)
{
    // Returns the centre in viewport coordinates, where QTest clicks on the viewport land.
    return list.visualItemRect(list.item(row, col)).center();
}
} // namespace

TEST(VListBox, RowsCellsTagsAndCheckedAccess)
{
    VListBox list;
    list.setColumnCount(3);
    // Fewer texts than columns: the missing cells read as empty strings.
    EXPECT_EQ(list.addRow({"a", "b"}), 0);
    EXPECT_EQ(list.addRow("c"), 1);
    EXPECT_EQ(list.cell(0, 1), "b");
    EXPECT_EQ(list.cell(0, 2), "");
    list.setCell(1, 2, "z");
    EXPECT_EQ(list.cell(1, 2), "z");
    // A row that was never tagged gives an invalid QVariant.
    EXPECT_FALSE(list.rowTag(0).isValid());
    list.setRowTag(1, 2);
    EXPECT_EQ(list.rowTag(1).toInt(), 2);
    // Only rows 0 and 1 exist, and 3 columns means column 3 is out of range. Each bad index throws
    // VFailure.
    EXPECT_THROW(list.cell(2, 0), VFailure);
    EXPECT_THROW(list.setCell(0, 3, "x"), VFailure);
    EXPECT_THROW(list.rowTag(-1), VFailure);
    list.setCellType(0, 1, VListBox::TypeCheckBox);
    list.setCellCheck(0, 1, true);
    EXPECT_TRUE(list.cellCheck(0, 1));
    list.setColumnAlignment(1, Qt::AlignHCenter);
    EXPECT_TRUE(list.item(0, 1)->textAlignment() & Qt::AlignHCenter);
    list.removeAllRows();
    EXPECT_EQ(list.rowCount(), 0);
    // After clearing, row indices start again at 0.
    EXPECT_EQ(list.addRow("again"), 0);
}

TEST(VListBox, ClickDefaultsAndSwallowedClicks)
{
    ProbeList list;
    list.resize(300, 200);
    list.setColumnCount(3);
    for (int i = 0; i < 3; ++i)
        list.addRow({"r" + QString::number(i), "x", "y"});
    list.setCellType(1, 1, VListBox::TypeCheckBox);
    list.setCellType(2, 2, VListBox::TypeEditable);
    list.show();

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(list, 0, 0));
    ASSERT_EQ(list.clicks.size(), 1);
    EXPECT_EQ(list.clicks[0][0], 0);
    // An unhandled click on a plain cell selects its row.
    EXPECT_EQ(list.listIndex(), 0);

    // A check-box cell toggles on a click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(list, 1, 1));
    EXPECT_TRUE(list.cellCheck(1, 1));
    EXPECT_EQ(list.listIndex(), 1);

    // An editable cell opens for editing.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(list, 2, 2));
    EXPECT_TRUE(list.isEditing());

    // A handled click skips all defaults: no selection, no toggle.
    list.swallowClicks = true;
    list.setListIndex(0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(list, 1, 1));
    // It stays true from the earlier toggle; a second, unhandled click would have cleared it.
    EXPECT_TRUE(list.cellCheck(1, 1));
    EXPECT_EQ(list.listIndex(), 0);
}

TEST(VListBox, InlineEditCommitRaisesCellAction)
{
    VListBox list;
    list.resize(300, 200);
    list.setColumnCount(2);
    list.addRow({"Depth", "Pressure"});
    list.addRow({"", ""});
    list.show();
    QList<QPoint> actions;
    QObject receiver;
    Handlers::on(&list, &VListBox::CellAction, &receiver, [&](int r, int c) { actions << QPoint(r, c); });
    list.editCell(1, 1);
    auto *editor = list.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText("1234.5");
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor's commit is queued, so events must run before the cell holds the new text.
    QCoreApplication::processEvents(); // the view commits the editor queued
    EXPECT_EQ(list.cell(1, 1), "1234.5");
    EXPECT_EQ(actions, QList<QPoint>{QPoint(1, 1)});
    // Setting a cell from code is no inline edit.
    list.setCell(1, 0, "10");
    EXPECT_EQ(actions.size(), 1);
}

TEST(VListBox, BackgroundEventPaintsInCellCoordinates)
{
    ProbeList list;
    list.resize(300, 200);
    list.setColumnCount(2);
    list.addRow({"a", "b"});
    list.addRow({"c", "d"});
    list.paintOwnBackground = true;
    list.show();
    // The whole widget is grabbed, so cell rectangles are shifted by the viewport's position
    // below.
    const QImage shot = list.grab().toImage();
    ASSERT_FALSE(list.backgroundCalls.isEmpty());
    // Every rectangle starts at (0,0): the painter is moved to the cell's origin before the event.
    for (const QRect &r : list.backgroundRects)
        EXPECT_EQ(r.topLeft(), QPoint(0, 0));
    // The event's fill lands on the cell (cell (1,0) is red on screen).
    const QRect cellRect = list.visualItemRect(list.item(1, 0)).translated(list.viewport()->pos());
    const QColor c = shot.pixelColor(cellRect.left() + 2, cellRect.center().y());
    EXPECT_EQ(c, QColor(Qt::red));
}

namespace {

// How many pixel rows the dark ink of a cell's text covers in the list as drawn.
int inkHeight(VListBox &list, int row, int col)
{
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.model()->index(row, col));
    // With no pixel darker than gray 128, the result is negative. For a 16-pixel cell it is -16.
    int top = cell.bottom() + 1, bottom = cell.top() - 1;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom - top + 1;
}

} // namespace

// A row shows its text whole, letters that hang below the line included,
// whether the list's font is set before or after the designed row height; a
// designed height taller than a line is kept.
TEST(VListBox, RowsShowTheirTextWholeInTheListsFont)
{
    const QString text = QStringLiteral("Empty << Ridgeback-12");
    struct Case
    {
        int designed, px;
        bool fontFirst;
    } cases[] = {{16, 16, false}, {16, 16, true}, {15, 12, true}, {30, 12, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.designed << ", font " << c.px << "px"
                                        << (c.fontFirst ? " set first" : " set after"));
        QFont font;
        font.setPixelSize(c.px);
        VListBox list, tall;
        for (VListBox *l : {&list, &tall}) {
            l->setColumnCount(1);
            l->setColumnWidthsPercent({100});
            l->resize(300, 200);
            if (c.fontFirst)
                l->setFont(font);
        }
        list.setDefaultRowHeight(c.designed);
        // A 60-pixel row cannot clip the text, so the tall list's ink is the reference.
        tall.setDefaultRowHeight(60);
        for (VListBox *l : {&list, &tall}) {
            l->addRow(text);
            // Row 0 is added before the font changes and row 1 after, covering both orders.
            if (!c.fontFirst)
                l->setFont(font);
            l->addRow(text);
            l->show();
        }
        const QFontMetricsF fm(font);
        for (int row : {0, 1}) {
            EXPECT_GE(list.rowHeight(row), fm.ascent() + fm.descent());
            // Equal ink heights mean no part of the text, descenders included, is cut off.
            EXPECT_EQ(inkHeight(list, row, 0), inkHeight(tall, row, 0));
        }
        // A designed height of at least one line is kept exactly; a smaller one may be raised to
        // fit the text.
        if (c.designed >= fm.ascent() + fm.descent()) {
            EXPECT_EQ(list.rowHeight(1), c.designed);
        }
    }
}
