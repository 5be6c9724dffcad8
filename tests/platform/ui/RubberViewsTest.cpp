#include "platform/ui/RubberViews.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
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

TEST(RubberViews, ShrunkWindowsScaleFontsByTheSmallerFactor)
{
    QWidget window;
    window.resize(400, 200);
    auto *field = new QLineEdit(&window); // inherits the window's font
    field->setGeometry(10, 20, 100, 22);
    auto *caption = new QLabel("Analysis Interval:", &window);
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPointSizeF(16);
    caption->setFont(bold);
    auto *box = new QGroupBox("Box", &window);
    box->setGeometry(200, 0, 200, 200);
    auto *inner = new QLabel("inner", box);
    auto *table = new QTableWidget(3, 3, &window);
    QFont tableFont = table->font();
    tableFont.setPointSizeF(12);
    table->setFont(tableFont);
    RubberViews::keepFont(table);
    const double inherited = field->font().pointSizeF();

    RubberViews rv(&window, 400, 200);
    window.resize(200, 150); // factors 0.5 and 0.75
    rv.resize();
    EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 8);
    EXPECT_TRUE(caption->font().bold());
    EXPECT_DOUBLE_EQ(field->font().pointSizeF(), inherited * 0.5);
    EXPECT_DOUBLE_EQ(inner->font().pointSizeF(), inherited * 0.5);
    EXPECT_DOUBLE_EQ(table->font().pointSizeF(), 12); // kept as designed

    for (const QSize size : {QSize(800, 400), QSize(400, 200), QSize(1000, 190)}) {
        // Enlarged in one direction only still shrinks the fonts; otherwise they are as designed.
        window.resize(size);
        rv.resize();
        const double factor = std::min(1.0, std::min(size.width() / 400.0, size.height() / 200.0));
        EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 16 * factor);
        EXPECT_DOUBLE_EQ(field->font().pointSizeF(), inherited * factor);
        EXPECT_DOUBLE_EQ(table->font().pointSizeF(), 12);
    }
    // Back at the design size an inherited font follows its parent again.
    window.resize(400, 200);
    rv.resize();
    QFont larger = window.font();
    larger.setPointSizeF(inherited + 3);
    window.setFont(larger);
    EXPECT_DOUBLE_EQ(field->font().pointSizeF(), inherited + 3);
}
