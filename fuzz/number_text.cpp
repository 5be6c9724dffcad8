// Lenient number reading on any bytes: always a finite number, and the text
// of any number reads back to it.
// seeds: fuzz/seeds/number_text/*

#include "platform/core/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    const double v = NumberText::val(text, size);
    if (!std::isfinite(v))
        std::abort();
    // The QString path reads the same number as the byte path.
    if (NumberText::val(QString::fromLatin1(text, static_cast<qsizetype>(size))) != v)
        std::abort();
    const double back = NumberText::val(NumberText::str(v));
    if (back != v)
        std::abort();
    // Any bit pattern: a finite number's text reads back exactly.
    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        const QString s = NumberText::str(bits);
        if (std::isfinite(bits) && NumberText::val(s) != bits)
            std::abort();
    }
    return 0;
}
