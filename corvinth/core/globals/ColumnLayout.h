#pragma once

#include <QString>
#include <QStringList>

namespace corvinth {

// The 31 columns of a loaded well: column 0 the cumulative days, columns 1 to
// 15 the data of each production period, column k + 15 the time derivative of
// data column k. The names are those under which the columns are offered
// (name of column k at position k - 1).
struct ColumnLayout
{
    static constexpr int Days = 0;
    static constexpr int OilProd = 1;
    static constexpr int GasProd = 2;
    static constexpr int WaterProd = 3;
    static constexpr int THP = 4;
    static constexpr int CHP = 5;
    static constexpr int BHP = 6;
    static constexpr int LiquidProd = 7;
    static constexpr int GOR = 8;
    static constexpr int WOR = 9;
    static constexpr int WCut = 10;
    static constexpr int OCut = 11;
    static constexpr int WGR = 12;
    static constexpr int CGR = 13;
    static constexpr int WIRate = 14;
    static constexpr int GIRate = 15;

    static constexpr int FirstData = 1;
    static constexpr int LastData = 15;
    static constexpr int DataCount = 15;
    static constexpr int FirstDerivative = 16;
    static constexpr int LastColumn = 30;
    static constexpr int ColumnCount = 31;
    // Rows of the column lists: one per offered column (1..30).
    static constexpr int OfferedCount = 30;

    static constexpr int derivativeOf(int dataColumn) { return dataColumn + DataCount; }
    static constexpr bool isDerivative(int column) { return column >= FirstDerivative && column <= LastColumn; }
    static constexpr int dataOf(int derivativeColumn) { return derivativeColumn - DataCount; }

    // The 30 offered names in column order (columns 1..30).
    static QStringList offeredNames();
};

} // namespace corvinth
