#pragma once

#include "sandrill/core/plots/RawLogTracks.h"

namespace sandrill {

// A small log in GlobalData_LAS for the log plot tests: depth, GR, SP, RHOB,
// NPHI, DT, TPHI, RT, RXO, PERM over rows 1..8 (depths 1000..1007), with
// absent samples (-999.25) in rows 3 and 4, every curve assigned, sandstone
// parameters in g/cc and oilfield sonic values, the well column on rows 1..8,
// interval 1 on rows 2..4 (top depth 1001) and interval 2 on rows 5..7 (top
// depth 1004); intervals 3..5 not given.
namespace LogPlotFixture {

constexpr double Null = -999.25;

void loadSmallLog();

// Reads an LAS file of tests/data/logplot into GlobalData_LAS (the import's
// reader) and assigns its curves by the column numbers given (depth first).
bool loadLas(const char *fileName, const double (&columns)[10]);

RawLogTracks::Choices allTicked();

} // namespace LogPlotFixture

} // namespace sandrill
