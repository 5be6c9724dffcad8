// The LAS reader on any bytes: never crashes, hangs or allocates without bound,
// and a log it takes is consistent.
// seeds: tests/data/import/*.las tests/data/logplot/*.las tests/data/plots/*.LAS
// dictionary: fuzz/las.dict

#include "sandrill/core/import/LasReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto result = sandrill::LasReader::read(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (result.ok) {
        const auto &log = result.log;
        if (log.rows() < 0 || log.curves() < 0
            || log.values.size() != static_cast<std::size_t>(log.rows() * (log.curves() + 1))
            || log.names.size() != log.curves() + 1)
            std::abort();
    } else if (result.message.isEmpty()) {
        std::abort();
    }
    return 0;
}
