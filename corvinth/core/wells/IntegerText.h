#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvinth {

// A whole number from a text read leniently, as a number field or a date part
// is read: the leading number (NumberText::typed: "12 ft" 12, "abc" 0) cut
// toward zero. None when the text begins with a number beyond the range of a
// double ("1e400", "-1e400", "1e-400") or one whose whole part lies beyond the
// 64-bit range ("1e40", "-9.3e18"): that is no number, and what it would set
// keeps its value.
class IntegerText
{
public:
    static std::optional<std::int64_t> truncated(QStringView text);
};

} // namespace corvinth
