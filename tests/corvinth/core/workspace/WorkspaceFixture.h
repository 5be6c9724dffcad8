/*
 * Builds a small, predictable workspace state and splits or rejoins the bytes of a written file
 * without the decoder, so tests can inspect and edit single records. A file is a run of records,
 * each preceded by one length byte, followed by a free-form block. splitFile needs the record
 * count that recordCount derives from the same state, and joinFile undoes the split so an edited
 * SplitFile can be fed back to the decoder.
 */
#pragma once

#include "corvinth/core/workspace/WorkspaceState.h"

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace corvinth::test {

// The thirty column names the analysis window offers.
inline std::vector<QString> programColumnNames()
{
    const QStringList base = {QStringLiteral("Oil Prod"), QStringLiteral("Gas Prod"), QStringLiteral("Water Prod"),
                              QStringLiteral("THP"),      QStringLiteral("CHP"),      QStringLiteral("BHP"),
                              QStringLiteral("Liquid Prod"), QStringLiteral("GOR"),   QStringLiteral("WOR"),
                              QStringLiteral("WCut"),     QStringLiteral("OCut"),     QStringLiteral("WGR"),
                              QStringLiteral("CGR"),      QStringLiteral("WI Rate"),  QStringLiteral("GI Rate")};
    std::vector<QString> names(base.begin(), base.end());
    // Each base name is appended again as its time derivative, such as "d(Oil Prod)/dt", giving 15
    // + 15 = 30 names to match ColumnBound.
    for (const QString &b : base)
        names.push_back(QStringLiteral("d(") + b + QStringLiteral(")/dt"));
    return names;
}

// A small analysis: `wells` wells with last sample indexes 2, 1, 3, ...,
// one plot group (two graphs with three and two series), base data row 0 and
// interference data row 3 for plots 0 and 1, well 1 base, well 2 interfering.
inline WorkspaceState smallState(int wells = 2, std::int64_t sampleBound = 30000)
{
    WorkspaceState s;
    s.WellBound = wells;
    s.ColumnBound = 30;
    s.SampleBound = sampleBound;
    for (int p = 0; p < WorkspaceState::PlotCount; ++p) {
        auto &plot = s.Plots[static_cast<std::size_t>(p)];
        plot.MaxX = 1 + p * 0.25;
        plot.MaxY = 1;
        plot.MinX = 0;
        plot.MinY = -0.1 * p;
        plot.Title = p < 4 ? (p % 2 ? QStringLiteral("VX Interference - Reverse") : QStringLiteral("VX Interference - Forward"))
                           : QString();
        plot.XLabel = QStringLiteral("Time (Days)");
        plot.YLabel = QStringLiteral("Y-Data");
        plot.ScalFactor = p < 4 ? 1.0 : 0.0;
        plot.ShifFactor = p == 1 ? 2.5 : 0.0;
    }
    s.DelayText = QStringLiteral("12.9");
    s.PoroText = QStringLiteral(".2");
    s.VisText = QStringLiteral("0.8");
    s.CtText = QStringLiteral("1e-5");
    s.DistText = QStringLiteral("1500");
    s.SF = 0.25;
    s.WellCountText = QString::number(wells);
    // Last sample indexes cycle with period five: wells 0, 1 and 2 get 2, 1 and 3.
    const std::int64_t last[] = {2, 1, 3, 2, 2};
    for (int k = 0; k < wells; ++k)
        s.Wells.push_back({QStringLiteral("Well-%1").arg(QChar('A' + k)), last[k % 5]});
    s.ColumnNames = programColumnNames();
    s.ColumnUnits.assign(30, QString());
    s.selectedX(0, 0) = s.selectedX(1, 0) = 1;
    s.selectedY(0, 3) = s.selectedY(1, 3) = 1;
    s.selectedWell(0, 0) = 1;
    // The second well selection is set only when a second well exists.
    if (wells > 1)
        s.selectedWell(1, 1) = 1;
    s.GroupIndex = 0;
    for (int g = 0; g < 2; ++g) {
        WorkspaceGraphRecord gr;
        gr.Title = s.Plots[static_cast<std::size_t>(g)].Title;
        gr.XLabel = QStringLiteral("Time (Days)");
        gr.YLabel = QStringLiteral("Oil Prod");
        gr.MaxX = 400;
        gr.MinX = 0;
        gr.MaxY = 0.25;
        gr.MinY = -12.5;
        gr.XScaleType = 0;
        // Graph 1 gets y scale type 1 and graph 0 alone shows the grid, so the two graph records
        // differ.
        gr.YScaleType = g;
        gr.LegendLocation = 3;
        gr.AxisLabelSize = 10;
        gr.TickLabelSize = 9;
        gr.TitleSize = 12;
        gr.LegendTextSize = 8;
        gr.TextFont = QStringLiteral("DejaVu Sans");
        gr.ShowLegend = true;
        gr.Box = true;
        gr.BoxFrame = true;
        gr.Grid = g == 0;
        gr.MinorGrid = false;
        gr.BoxColor = 0xFFFFFF;
        gr.BoxFrameColor = 0x000000;
        gr.GridColor = 0xC0C0C0;
        gr.MinorGridColor = 0xDFDFDF;
        gr.TextColor = 0x000000;
        gr.FigureFrameColor = 0x000000;
        gr.FigureBackGroundColor = 0xC0C0C0;
        // Graph 0 gets three traces and graph 1 two; colours step from 0x1F77B4, the first flag is
        // set only on trace 0 and the second only on trace 2.
        for (int t = 0; t < 3 - g; ++t)
            gr.Traces.push_back({static_cast<PlotColor>(0x1F77B4 + t), t, 2, 1, 7, t == 0, t == 2});
        s.Graphs.push_back(gr);
    }
    // LastSample is the largest well last sample; for two wells max(2, 1) = 2.
    std::int64_t m = 0;
    for (const auto &w : s.Wells)
        m = std::max(m, w.LastSample);
    s.LastSample = m;
    // The histories are sized before indexing; wells run 1..wells and columns 0..30, column 0
    // holds time t * 30.5 and the rest 1000 / (w + c + t + 0.3). Samples past a well's own last
    // sample stay 0.
    s.Histories.assign(s.historyCount(), 0.0);
    for (int w = 1; w <= wells; ++w)
        for (int c = 0; c <= 30; ++c)
            for (std::int64_t t = 0; t <= s.Wells[static_cast<std::size_t>(w - 1)].LastSample; ++t)
                s.Histories[s.historyIndex(w, c, t)] = c == 0 ? double(t) * 30.5 : 1000.0 / (w + c + t + 0.3);
    for (int w = 1; w <= wells; ++w)
        s.Dates[static_cast<std::size_t>(w)] = {3 + w, 15, 2019 + w};
    // Distances and delays hold wells * wells entries; entry 1 is set to 1500 and 12 only when
    // there are at least two wells.
    s.Distances.assign(static_cast<std::size_t>(wells * wells), 0);
    s.Delays.assign(static_cast<std::size_t>(wells * wells), 0);
    if (wells > 1) {
        s.Distances[1] = 1500;
        s.Delays[1] = 12;
    }
    return s;
}

// The records of a workspace file and its block, split without the decoder.
struct SplitFile
{
    std::vector<std::string> records;
    std::string block;
    bool ok = true;
};

// Splits `bytes` into `recordCount` framed records and the rest (the block).
inline SplitFile splitFile(std::string_view bytes, std::size_t recordCount)
{
    SplitFile out;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < recordCount; ++i) {
        // Running out of bytes before the expected count marks the split failed and returns the
        // records read so far.
        if (pos >= bytes.size()) {
            out.ok = false;
            return out;
        }
        // The length byte is read unsigned so lengths 128..255 stay positive; substr clips a
        // length that runs past the end.
        const std::size_t len = static_cast<unsigned char>(bytes[pos]);
        out.records.emplace_back(bytes.substr(pos + 1, len));
        pos += 1 + len;
    }
    out.block = std::string(bytes.substr(pos));
    return out;
}

inline std::string joinFile(const SplitFile &f)
{
    std::string out;
    for (const auto &r : f.records) {
        // The record size is written as one unsigned byte, the inverse of splitFile's read.
        out += static_cast<char>(static_cast<unsigned char>(r.size()));
        out += r;
    }
    return out + f.block;
}

// Number of records before the block of a file written from `s`.
inline std::size_t recordCount(const WorkspaceState &s)
{
    // 13 leading records, one per well and 113 fixed ones; each graph adds 4 plus one per trace,
    // and 2 close the list. Two wells with 3 and 2 traces: 128 + 7 + 6 + 2 = 143.
    std::size_t n = 13 + s.Wells.size() + 113;
    for (const auto &g : s.Graphs)
        n += 4 + g.Traces.size();
    return n + 2;
}

} // namespace corvinth::test
