// How much a workbook read asks for at once, counted by replacing the global
// allocation functions of this test program.
#include "platform/core/Workbook.h"
#include "tests/support/AllocationWatch.h"

#include <gtest/gtest.h>

#include <QFile>

using allocationwatch::largest;

TEST(WorkbookAllocation, ASmallSheetClaimingTheWholeGridGetsNoHugeReservation)
{
    // Found by fuzzing: a sheet of a few bytes whose dimension claims every
    // cell of the grid made the reader reserve room for 32 million cells.
    // The byte scanner reads the UTF-8 sheet, the general reader the UTF-16 one.
    for (const char *name : {"dimension_whole_grid.xlsx", "dimension_whole_grid_utf16.xlsx"}) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(VARNEX_TEST_DATA_DIR "/fuzz/workbook/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        largest = 0;
        allocationwatch::watching = true;
        Workbook book;
        QString error;
        const bool ok = book.openBytes(input, &error);
        allocationwatch::watching = false;
        ASSERT_TRUE(ok) << error.toStdString();
        EXPECT_EQ(book.value(1, 1), 1.0);
        EXPECT_LT(largest.load(), std::size_t{4} << 20);
    }
}
