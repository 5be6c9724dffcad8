// The log-model record reader on any bytes: refused with a reason and an
// empty model, or read into a model whose record reads back, and whose second
// record is the very same bytes as its first.
// seeds: fuzz/seeds/log_model_record/*
#include "sandrill/core/models/LogModelRecord.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace sandrill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const LogModelRecord::Decoded read = LogModelRecord::decode(bytes);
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
