// How much a workbook read asks for at once, counted by replacing the global
// allocation functions of this test program.
#include "platform/core/Workbook.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> largest{0};

void *allocate(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t size) { return allocate(size); }
void *operator new[](std::size_t size) { return allocate(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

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
        counting = true;
        Workbook book;
        QString error;
        const bool ok = book.openBytes(input, &error);
        counting = false;
        ASSERT_TRUE(ok) << error.toStdString();
        EXPECT_EQ(book.value(1, 1), 1.0);
        EXPECT_LT(largest.load(), std::size_t{4} << 20);
    }
}
