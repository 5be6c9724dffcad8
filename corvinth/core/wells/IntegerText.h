#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvinth {

// A whole number from a text read leniently, as a number field or a date part
// is read: the leading number (NumberText::typed: "12 ft" 12, "abc" 0) cut
// toward zero. None when the text begins with a number beyond the range of a
// double ("1e400", "-1e400", "1e-400") or one whose whole part lies beyond the
// 64-bit range ("1e40", "-9223372036854775809"): that is no number, and what
// it would set keeps its value.
class IntegerText
{
public:
    static std::optional<std::int64_t> truncated(QStringView text);

    // The whole part, cut toward zero, of a number written as an optional
    // minus, digits with an optional point, and an optional exponent
    // ("-12.9", ".5", "9.223372036854775807e18"), taken from the digits
    // written, never from the double nearest to them, which cannot hold every
    // 64-bit number. None when it lies outside the 64-bit range. The caller
    // has checked that the text is such a number.
    static std::optional<std::int64_t> wholePart(std::string_view number);

    // Whether a count kept in whole days or units (a pair's delay or
    // distance), as the number the program computes with, lies strictly
    // inside the 64-bit range, below 2^63 either way. The highest 64-bit
    // numbers (from 2^63 - 512) do not: their nearest double is 2^63, a
    // number the count cannot hold.
    static bool inCountRange(double value);
    // A delay or a distance as its field reads it: the number typed
    // (NumberText::typed), which its pair keeps cut to a whole number; none
    // when its whole part is none or the number lies outside the count range.
    static std::optional<double> countValue(QStringView text);
};

} // namespace corvinth
