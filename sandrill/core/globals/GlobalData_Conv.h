#pragma once

namespace sandrill {

// Unit switch and in-place volume factors of Sandrill.
struct GlobalData_ConvModule
{
    double Convert_bbls_m3 = 1.0;
    double Convert_ft_m = 1.0;
    double Convert_scf_scm = 1.0;
    double Oilfield_Metric_Flag = 0; // 0 oilfield, 1 metric
};

// The one instance, reached as GlobalData_Conv.Property by every window and routine.
inline GlobalData_ConvModule GlobalData_Conv;

} // namespace sandrill
