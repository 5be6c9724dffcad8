#include "platform/ui/RubberViews.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

TEST(RubberViews, ScalesEveryControlByWindowSizeOverDesignSize)
{
    QWidget window;
    window.resize(400, 200);
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 20, 100, 22);
    auto *box = new QGroupBox("Box", &window);
    box->setGeometry(200, 0, 200, 200);
    auto *inner = new QLineEdit(box);
    inner->setGeometry(20, 40, 50, 20);
    auto *table = new QTableWidget(3, 3, &window);
    table->setGeometry(0, 100, 200, 100);

    RubberViews rv;
    rv.resize(); // before init: nothing happens
    rv.init(&window, 400, 200);
    EXPECT_EQ(rv.controlCount(), 4); // the table's own parts are left to the table

    window.resize(800, 300);
    rv.resize();
    EXPECT_EQ(field->geometry(), QRect(20, 30, 200, 33));
    EXPECT_EQ(box->geometry(), QRect(400, 0, 400, 300));
    EXPECT_EQ(inner->geometry(), QRect(40, 60, 100, 30)); // relative to its parent
    EXPECT_EQ(table->geometry(), QRect(0, 150, 400, 150));

    window.resize(400, 200); // back to the design size: back to the design geometry
    rv.resize();
    EXPECT_EQ(field->geometry(), QRect(10, 20, 100, 22));
    EXPECT_EQ(inner->geometry(), QRect(20, 40, 50, 20));
}
