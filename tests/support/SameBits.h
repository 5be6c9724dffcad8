#pragma once

#include <cstring>
#include <vector>

// The two arrays hold the same doubles bit for bit: a NaN equals the same NaN,
// 0 and -0 differ, which == cannot tell.
inline bool sameBits(const std::vector<double> &a, const std::vector<double> &b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}
