#include "platform/ui/PropertyList.h"
#include "tests/support/DarkListPalette.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

TEST(PropertyListTest, RowKindsPaintAndClickHandler)
{
    QWidget window;
    window.resize(400, 300);
    auto *list = new PropertyList(&window);
    list->setGeometry(0, 0, 400, 300);
    list->setColumnCount(3);
    list->setColumnWidthsPercent({10, 10});
    list->addTaggedRow({"#", "Select", "Well Name"}, PropertyList::HeadingRow);
    list->addTaggedRow({"1", "", "Alpha"}, PropertyList::CheckBoxRow);
    const int plain = list->addRow(QStringList{"2", "", "Bravo"});
    list->setRowTag(plain, 1);
    window.show();
    QApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();

    EXPECT_EQ(PropertyList::rowKind(*list, 0), 0);
    EXPECT_EQ(PropertyList::rowKind(*list, 1), 2);
    EXPECT_EQ(list->cellType(1, 1), VListBox::TypeCheckBox);
    EXPECT_EQ(list->cellType(1, 2), VListBox::TypeNormal);
    EXPECT_EQ(list->cellType(2, 1), VListBox::TypeNormal);
    // The heading row is tinted in every column; rows below the last keep the normal background.
    const QRect head = list->visualRect(list->model()->index(0, 2));
    EXPECT_EQ(shot.pixelColor(head.center() + QPoint(head.width() / 3, 0)), PropertyList::headingColor());
    const QRect heading0 = list->visualRect(list->model()->index(0, 0));
    EXPECT_EQ(shot.pixelColor(heading0.left() + 1, heading0.center().y()), PropertyList::headingColor());
    EXPECT_NE(shot.pixelColor(10, shot.height() - 5), PropertyList::headingColor());

    // A handler that takes the click keeps the box from toggling itself.
    int clicks = 0;
    list->setCellClickHandler([&](int row, int col, int, int) {
        ++clicks;
        return row == 1 && col == 1;
    });
    const QRect box = list->visualRect(list->model()->index(1, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(list->cellCheck(1, 1));
}

} // namespace

namespace {

PropertyList *checkList(QWidget *parent)
{
    auto *list = new PropertyList(parent);
    list->setGeometry(0, 0, 300, 120);
    list->setColumnCount(3);
    list->setColumnWidthsPercent({10, 10});
    list->addTaggedRow({"1", "", "Alpha"}, PropertyList::CheckBoxRow);
    return list;
}

} // namespace

// An empty check box stays visible in a dark palette, on a list made before
// the switch and on one made while dark (a picker opened later); back in the
// light a list follows the palette again.
TEST(PropertyListTest, EmptyCheckBoxesShowInADarkPalette)
{
    const QPalette light = QApplication::palette();
    QWidget window;
    window.resize(300, 300);
    PropertyList *before = checkList(&window);
    QApplication::setPalette(darkPaletteOf(light));
    PropertyList *after = checkList(&window);
    after->move(0, 150);
    window.show();
    QApplication::processEvents();

    EXPECT_GE(checkBoxContrast(before, 0), 80);
    EXPECT_GE(checkBoxContrast(after, 0), 80);
    // A heading row's text stays dark on its light tint.
    after->addTaggedRow({"#", "Select", "Well Name"}, PropertyList::HeadingRow);
    QApplication::processEvents();
    const QImage shot = after->viewport()->grab().toImage();
    const QRect head = after->visualRect(after->model()->index(1, 2)) & shot.rect();
    int darkest = 255;
    for (int y = head.top(); y <= head.bottom(); ++y)
        for (int x = head.left(); x <= head.right(); ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    EXPECT_LT(darkest, 80);

    QApplication::setPalette(light);
    QApplication::processEvents();
    for (PropertyList *list : {before, after})
        EXPECT_EQ(list->palette().color(QPalette::Window).name().toStdString(),
                  light.color(QPalette::Window).name().toStdString());
}
