#pragma once

#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "tests/sandrill/support/TestLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace sandrill {

// A small log installed as the import and Continue leave it (TestLog): depth
// in column 0, one column per curve, every assignment not named -99, fluid
// density 1.0, matrix density 2.65, whole zone rows 1..N, whole-zone Rw 0.2.
using Curve = TestLog::Curve;
void loadLog(const std::vector<double> &depths, const std::vector<Curve> &curves);

// Sets an interval (1..5) to the rows first..last with its own Rw.
void setInterval(int interval, double firstRow, double lastRow, double rw);

class AnalysisTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalData::resetAll(); }
    LogAnalysisEngine engine;
};

} // namespace sandrill
