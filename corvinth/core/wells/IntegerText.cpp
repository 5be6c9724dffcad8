/*
 * Reads whole 64-bit numbers from text. truncated converts the text to Latin-1 and rejects numbers
 * beyond double range. It then lets NumberText::val measure the leading number, strips blanks and
 * a plus, and hands the digits to wholePart. wholePart works on the decimal digits themselves
 * rather than on a double. countValue combines NumberText::typed, truncated and inCountRange.
 */
#include "corvinth/core/wells/IntegerText.h"

#include "platform/core/NumberText.h"

#include <QByteArray>

#include <algorithm>

namespace corvinth {

std::optional<std::int64_t> IntegerText::truncated(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    const auto length = static_cast<std::size_t>(bytes.size());
    if (NumberText::beyondRange(bytes.constData(), length))
        return std::nullopt;
    std::size_t used = 0;
    // Only the count of characters used matters here; the value read is discarded.
    NumberText::val(bytes.constData(), length, used);
    // No leading number reads as 0.
    std::string_view number(bytes.constData(), used);
    while (!number.empty() && (number.front() == ' ' || number.front() == '\t'))
        number.remove_prefix(1);
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    return number.empty() ? std::optional<std::int64_t>(0) : wholePart(number);
}

std::optional<std::int64_t> IntegerText::wholePart(std::string_view field)
{
    if (field.empty())
        return std::nullopt;
    const bool negative = field.front() == '-';
    const std::string_view magnitudeText = field.substr(negative ? 1 : 0);
    // e is the position of the exponent letter, or the length when there is none.
    const std::size_t e = std::min(magnitudeText.find_first_of("eE"), magnitudeText.size());
    const std::string_view mantissa = magnitudeText.substr(0, e);
    const std::size_t dot = std::min(mantissa.find('.'), mantissa.size());
    // Places of the units digit, counted over the mantissa's digits.
    std::int64_t point = static_cast<std::int64_t>(dot);
    if (e < magnitudeText.size()) {
        std::string_view exponentText = magnitudeText.substr(e + 1);
        const bool negativeExponent = !exponentText.empty() && exponentText.front() == '-';
        if (!exponentText.empty() && (exponentText.front() == '-' || exponentText.front() == '+'))
            exponentText.remove_prefix(1);
        // Beyond a million places every digit lies far past either end.
        std::int64_t exponent = 0;
        for (char c : exponentText)
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1000000);
        point += negativeExponent ? -exponent : exponent;
    }
    const auto digitAt = [&](std::int64_t k) -> unsigned {
        // Digit k of the mantissa, the point skipped; zeros past its end.
        const std::size_t at = static_cast<std::size_t>(k) + (static_cast<std::size_t>(k) >= dot ? 1 : 0);
        return at < mantissa.size() ? static_cast<unsigned>(mantissa[at] - '0') : 0;
    };
    const std::int64_t count = static_cast<std::int64_t>(mantissa.size() - (dot < mantissa.size() ? 1 : 0));
    std::int64_t k = 0;
    // Leading zeros of the whole part are skipped so they do not count toward the 19-digit limit:
    // "0009" starts at k 3.
    while (k < count && k < point && digitAt(k) == 0)
        ++k;
    std::uint64_t magnitude = 0;
    if (k < count) {
        // 2^63 has 19 digits.
        if (point - k > 19)
            return std::nullopt;
        // Digits at or past point are fraction and are dropped, which cuts toward zero. Nineteen
        // digits stay below 2^64, so magnitude cannot wrap.
        for (; k < point; ++k)
            magnitude = magnitude * 10 + digitAt(k);
    }
    constexpr std::uint64_t highest = 9223372036854775807u;
    // A negative number may reach 2^63, the magnitude of the lowest 64-bit value.
    if (magnitude > highest + (negative ? 1 : 0))
        return std::nullopt;
    // 0 - magnitude wraps modulo 2^64, so 2^63 becomes the lowest 64-bit value.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

bool IntegerText::inCountRange(double value)
{
    // 2^63 is exactly representable as a double.
    constexpr double top = 9223372036854775808.0; // 2^63
    return value < top && value > -top;
}

std::optional<double> IntegerText::countValue(QStringView text)
{
    const std::optional<double> typed = NumberText::typed(text);
    // A text whose double is fine but whose whole part lies beyond 64 bits still gives none.
    if (!typed || !truncated(text) || !inCountRange(*typed))
        return std::nullopt;
    return typed;
}

} // namespace corvinth
