// The workbook reader and the log-sheet reader on a whole file's bytes.
// seeds: tests/data/import/*.xlsx
// dictionary: fuzz/xml.dict

#include "platform/core/Workbook.h"
#include "sandrill/core/import/WorkbookLogReader.h"

#include <cstdint>
#include <cstdlib>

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
    const auto result = sandrill::WorkbookLogReader::read(book);
    if (!result.ok && result.message.isEmpty() && !result.wrongFormat)
        std::abort();
    return 0;
}
