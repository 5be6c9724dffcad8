// The workbook reader and the log-sheet reader on a whole file's bytes: never
// crashes, hangs or allocates without bound; a log it takes is consistent and
// holds only numbers (a cell beyond the range of a double, empty, an error or
// a text is a missing sample, never a NaN or an infinity), and reading the
// rows in parts gives the same log (bit for bit), notice and message.
// seeds: tests/data/import/*.xlsx
// dictionary: fuzz/xml.dict

#include "platform/core/ParallelRows.h"
#include "platform/core/Workbook.h"
#include "sandrill/core/import/WorkbookLogReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Workbook book;
    QString error;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!book.openBytes(bytes, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    ParallelRows::setLimits(1, 0);
    const auto result = sandrill::WorkbookLogReader::read(book);
    if (result.ok) {
        const auto &log = result.log;
        if (log.rows() < 2 || log.curves() < 0
            || log.values.size() != static_cast<std::size_t>(log.rows() * (log.curves() + 1))
            || log.names.size() != log.curves() + 1 || log.units.size() != log.names.size())
            std::abort();
        for (const double v : log.values)
            if (!std::isfinite(v))
                std::abort();
    } else if (result.message.isEmpty() && !result.wrongFormat) {
        std::abort();
    }
    ParallelRows::setLimits(3, 1);
    const auto split = sandrill::WorkbookLogReader::read(book);
    ParallelRows::setLimits(0, 0);
    if (split.ok != result.ok || split.message != result.message || split.notice != result.notice
        || split.log.values.size() != result.log.values.size()
        || (!split.log.values.empty()
            && std::memcmp(split.log.values.data(), result.log.values.data(),
                           split.log.values.size() * sizeof(double)) != 0))
        std::abort();
    return 0;
}
