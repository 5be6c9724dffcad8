#include "platform/core/FailureGuard.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/PropertyList2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

using namespace sandrill;

namespace {
QPoint centre(VListBox &list, int row, int col) { return list.visualItemRect(list.item(row, col)).center(); }

void click(VListBox &list, int row, int col)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, row, col));
}

// The colour on screen near the left edge of a cell (away from its text).
QColor shownColour(VListBox &list, int row, int col)
{
    const QImage shot = list.viewport()->grab().toImage();
    const QRect r = list.visualItemRect(list.item(row, col));
    return shot.pixelColor(r.right() - 2, r.center().y());
}

// Closes an open inline editor without committing it.
void cancelEdit(VListBox &list)
{
    if (auto *editor = list.viewport()->findChild<QLineEdit *>())
        QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class List>
void fill(List &list, const QList<QVariant> &tags)
{
    list.resize(400, 300);
    list.setColumnCount(3);
    for (int i = 0; i < tags.size(); ++i) {
        const int r = list.addRow({QString::number(i), "", "name " + QString::number(i)});
        if (tags[i].isValid())
            list.setRowTag(r, tags[i]);
    }
    QPalette p = list.palette();
    for (auto g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, Qt::white);
        p.setColor(g, QPalette::AlternateBase, QColor(250, 250, 200));
        p.setColor(g, QPalette::Highlight, QColor(0, 0, 128));
    }
    list.setPalette(p);
    list.show();
}

class PropertyListTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalData::resetAll(); }
    void TearDown() override { GlobalData::resetAll(); }
};
} // namespace

TEST_F(PropertyListTest, List2HeadingRowsGetNoBackgroundAndIgnoreClicks)
{
    PropertyList2 list;
    fill(list, {QVariant(), 0, 1, 2, 7});
    list.setAlternatingRowColors(true);

    // A row without a tag is a heading: a click neither selects nor edits it,
    // and even a selection made from code draws no highlight on it.
    click(list, 0, 1);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_FALSE(list.isEditing());
    list.setListIndex(0);
    EXPECT_EQ(shownColour(list, 0, 2), QColor(Qt::white));
    list.setListIndex(1); // tag 0: heading too, no alternating colour
    EXPECT_EQ(shownColour(list, 1, 2), QColor(Qt::white));
    list.setListIndex(2); // kind 1: the default selection background
    EXPECT_EQ(shownColour(list, 2, 2), QColor(0, 0, 128));

    // Any non-zero kind opens the clicked cell, in any column.
    for (int row : {2, 3, 4}) {
        for (int col : {0, 2}) {
            click(list, row, col);
            EXPECT_TRUE(list.isEditing()) << row << "," << col;
            EXPECT_EQ(list.currentRow(), row);
            EXPECT_EQ(list.currentColumn(), col);
            cancelEdit(list);
            EXPECT_FALSE(list.isEditing());
        }
    }
}

TEST_F(PropertyListTest, List101PaintsHeadingsEditsColumnOneAndMirrorsTicks)
{
    Global_dBase.SelectedWell_tool.redim(5);
    Global_dBase.SelectedWell_tool.fill(0);
    PropertyList101 list;
    fill(list, {0, 2, 2, 2, 1, 5});

    EXPECT_EQ(shownColour(list, 0, 0), PropertyList101::headingColor());
    EXPECT_EQ(shownColour(list, 0, 2), QColor(0x66, 0xCC, 0xFF));
    click(list, 0, 1);
    EXPECT_EQ(list.listIndex(), -1);

    // Painting turned column 1 of the check-box rows into check boxes.
    EXPECT_EQ(list.cellType(3, 1), VListBox::TypeCheckBox);
    EXPECT_EQ(list.cellType(4, 1), VListBox::TypeNormal);

    click(list, 3, 1);
    list.viewport()->grab();
    EXPECT_EQ(Global_dBase.SelectedWell_tool(3), 1);
    click(list, 1, 1);
    list.viewport()->grab();
    EXPECT_EQ(Global_dBase.SelectedWell_tool(1), 1);
    EXPECT_EQ(Global_dBase.SelectedWell_tool(3), 1);
    click(list, 3, 1);
    list.viewport()->grab();
    EXPECT_EQ(Global_dBase.SelectedWell_tool(3), 0);
    EXPECT_EQ(Global_dBase.SelectedWell_tool(0), 0); // the heading's element is never written

    // Kind 1: column 1 opens for editing, another column only selects.
    click(list, 4, 0);
    EXPECT_FALSE(list.isEditing());
    EXPECT_EQ(list.listIndex(), 4);
    click(list, 4, 1);
    EXPECT_TRUE(list.isEditing());
    cancelEdit(list);

    // Another kind: the default behaviour (selects, no editor).
    click(list, 5, 1);
    EXPECT_FALSE(list.isEditing());
    EXPECT_EQ(list.listIndex(), 5);
}

TEST_F(PropertyListTest, List101LeavesRowsBeyondTheTickArrayAlone)
{
    Global_dBase.SelectedWell_tool.redim(1);
    PropertyList101 list;
    fill(list, {0, 2, 2, 2});
    click(list, 3, 1);
    EXPECT_NO_THROW(list.viewport()->grab());
    EXPECT_EQ(Global_dBase.SelectedWell_tool.ubound(), 1);
}
