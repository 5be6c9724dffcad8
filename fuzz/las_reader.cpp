// The LAS reader on any bytes: never crashes, hangs or allocates without bound,
// a log it takes is consistent and holds only numbers (a cell such as "nan" or
// "inf" is a missing sample, never a NaN or an infinity), and reading the data
// section in several pieces gives the same log (bit for bit) and notice, or the
// same message, as reading it in one.
// seeds: tests/data/import/*.las tests/data/logplot/*.las tests/data/plots/*.LAS
// dictionary: fuzz/las.dict

#include "sandrill/core/import/LasReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool same(const sandrill::LogReadResult &a, const sandrill::LogReadResult &b)
{
    if (a.ok != b.ok || a.message != b.message || a.notice != b.notice || a.log.rows() != b.log.rows() || a.log.curves() != b.log.curves()
        || a.log.lead != b.log.lead || a.log.values.size() != b.log.values.size())
        return false;
    return a.log.values.empty()
        || std::memcmp(a.log.values.data(), b.log.values.data(), a.log.values.size() * sizeof(double)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto result = sandrill::LasReader::read(bytes, 1);
    if (result.ok) {
        const auto &log = result.log;
        if (log.rows() < 0 || log.curves() < 0
            || (log.lead != 0 && log.lead != static_cast<std::size_t>(log.curves() + 1))
            || log.values.size() != log.lead + static_cast<std::size_t>(log.rows() * (log.curves() + 1))
            || log.names.size() != log.curves() + 1)
            std::abort();
        for (const double v : log.values)
            if (!std::isfinite(v))
                std::abort();
    } else if (result.message.isEmpty()) {
        std::abort();
    }
    for (int parts : {2, 3, 7})
        if (!same(result, sandrill::LasReader::read(bytes, parts)))
            std::abort();
    return 0;
}
