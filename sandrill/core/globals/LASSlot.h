#pragma once

namespace sandrill {

// Names of the entries of GlobalData_LAS.LASData (the contract is in
// docs/lasdata.md). Every index into LASData goes through these names; only
// code that walks the whole vector uses plain numbers.
//
// Evaluation column k: 1 the whole zone, 2..6 intervals 1..5.
struct LASSlot
{
    static constexpr int MetricDepth = 0;      // 1 when the depth unit is "M", else 0
    static constexpr int CurveCount = 1;       // n, curves of the loaded log
    static constexpr int FirstDepth = 2;       // depth of row 1
    static constexpr int LastDepth = 3;        // depth of row N
    static constexpr int RowCount = 4;         // N, rows of the loaded log
    static constexpr int ColumnsInUse = 5;     // evaluation columns in use, 1..6
    static constexpr int NeutronMatrix = 6;    // 0 sandstone, 1 limestone

    // Curve columns assigned by Continue; -99 not assigned.
    static constexpr int DepthColumn = 10;     // a flag: -99 or 0..n
    static constexpr int GRColumn = 11;
    static constexpr int SPColumn = 12;
    static constexpr int DensityColumn = 13;
    static constexpr int NeutronColumn = 14;
    static constexpr int SonicColumn = 15;
    static constexpr int NmrPorosityColumn = 16;
    static constexpr int RtColumn = 17;
    static constexpr int RxoColumn = 18;
    static constexpr int NmrPermColumn = 19;
    static constexpr int AssignmentCount = 10; // DepthColumn..NmrPermColumn

    static constexpr int RwFromLogs = 20;
    static constexpr int RwFromSalinity = 21;
    static constexpr int SonicFluid = 22;      // transit time of water
    static constexpr int SonicMatrix = 23;     // transit time of the matrix
    static constexpr int DensityFluid = 24;    // above 1000: kg/m3
    static constexpr int DensityMatrix = 25;   // above 1000: kg/m3
    static constexpr int SwExtColumn = 26;

    static constexpr int EvaluationColumns = 6;

    // First and last log row of evaluation column k.
    static constexpr int topRow(int k) { return 28 + 2 * k; }
    static constexpr int bottomRow(int k) { return 29 + 2 * k; }
    // Typed top and bottom depth and Rw of evaluation column k.
    static constexpr int topDepth(int k) { return 47 + 3 * k; }
    static constexpr int bottomDepth(int k) { return 48 + 3 * k; }
    static constexpr int rw(int k) { return 49 + 3 * k; }

    static constexpr int UpperBound = 100; // LASData is 0..100
};

} // namespace sandrill
