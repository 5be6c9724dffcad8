// The log-model record reader on any bytes: refused with a reason and an
// empty model, or read into a model whose record reads back, and whose second
// record is the very same bytes as its first. Read in 2, 3 and 8 parts, the
// bytes give what they give in one, the notice of samples read as missing too.
// seeds: fuzz/seeds/log_model_record/*
#include "platform/core/ParallelRows.h"
#include "sandrill/core/models/LogModelRecord.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace sandrill;

namespace {

// The record read with at most `parts` parts (a part of any size).
LogModelRecord::Decoded readInParts(const QByteArray &bytes, int parts)
{
    ParallelRows::setLimits(parts, 1);
    LogModelRecord::Decoded read = LogModelRecord::decode(bytes);
    ParallelRows::setLimits(0, 0);
    return read;
}

bool sameLog(const VArray2D<double> &a, const VArray2D<double> &b)
{
    return a.rows() == b.rows() && a.cols() == b.cols()
           && (a.rows() * a.cols() == 0
               || std::memcmp(a.data(), b.data(), sizeof(double) * static_cast<std::size_t>(a.rows() * a.cols())) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const LogModelRecord::Decoded read = readInParts(bytes, 1);
    for (int parts : {2, 3, 8}) {
        const LogModelRecord::Decoded split = readInParts(bytes, parts);
        if (split.status != read.status || split.detail != read.detail || split.notice != read.notice
            || !sameLog(split.model.log, read.model.log))
            std::abort();
    }
    if (!read.ok()) {
        if (read.detail.isEmpty() || read.model.hasLog())
            std::abort();
        return 0;
    }
    const QByteArray saved = LogModelRecord::encode(read.model);
    const LogModelRecord::Decoded again = LogModelRecord::decode(saved);
    if (!again.ok())
        std::abort();
    if (LogModelRecord::encode(again.model) != saved)
        std::abort();
    return 0;
}
