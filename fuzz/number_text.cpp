// Lenient number reading on any bytes: always a finite number, and the text
// of any number reads back to it. The reading of outside input takes a text
// only when the lenient reading reaches its end, within the range of a double,
// and then reads the same number.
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
    // Outside input: the byte and the text paths agree, and a number taken is
    // the lenient reading of the text, which reaches its end.
    double whole = 0, wholeText = 0;
    const bool taken = NumberText::readsWholeAsNumber(text, size, whole);
    if (taken != NumberText::readsWholeAsNumber(QString::fromLatin1(text, static_cast<qsizetype>(size)), wholeText)
        || (taken && std::memcmp(&whole, &wholeText, sizeof whole) != 0))
        std::abort();
    if (taken) {
        std::size_t first = 0, last = size;
        const auto around = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (first < last && around(text[first]))
            ++first;
        while (last > first && around(text[last - 1]))
            --last;
        std::size_t used = 0;
        const double lenient = NumberText::val(text + first, last - first, used);
        if (!std::isfinite(whole) || used != last - first || std::memcmp(&lenient, &whole, sizeof whole) != 0)
            std::abort();
    }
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
