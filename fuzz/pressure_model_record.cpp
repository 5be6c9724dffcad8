// The pressure-model record reader on any text: refused with a message, or
// read into a record whose text reads back to the very same text.
// seeds: fuzz/seeds/pressure_model_record/*
#include "sandrill/core/pressure/PressureModelRecord.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace sandrill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    PressureModelRecord record;
    QString error;
    if (!PressureModelRecord::parse(text, &record, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    const QString saved = record.toText();
    PressureModelRecord again;
    if (!PressureModelRecord::parse(saved, &again, &error))
        std::abort();
    if (again.toText() != saved)
        std::abort();
    return 0;
}
