#pragma once

#include "sandrill/core/engine/LogAnalysisInputs.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace sandrill {

// The log analysis engine of Sandrill: no widget in it.
//
// Reads   one LogAnalysisInputs value: the log, the settings vector (curve columns, row
//         ranges), the parameters, model numbers and LA_RW per column, the unit flag and
//         volume factors, gathered from the global modules (LogAnalysisInputs::fromGlobals).
//         The formulas it shares with the pre-analysis are in LogFormulas.
// Writes  the per-row arrays of GlobalData_VX_LogAnalysis (element 0 placeholder 0,
//         element r = log row r) and LASData(LASSlot::ColumnsInUse). Nothing else.
//
// The main window (VXLogAnalysis.run_LogAnalysis) does, around run(TextRW1.text):
//   NothingLoaded -> nothing at all (grid, button and plots stay as they are);
//   NeedsRw       -> the results grid emptied and the results window's tracks too, then
//                    message box result.message ("OK");
//   otherwise the guards passed: make PlotJRWButton visible and reset the results grid to
//   its fourteen labelled rows (rowLabel()) with empty cells, then
//   ModelRefused  -> the results window's tracks emptied, message box result.message
//                    (MainRun kept);
//   Ran           -> write columns[0 .. columnsInUse-1].texts into grid columns
//                    1..columnsInUse (higher columns keep empty cells), show LabelResults,
//                    then do what plotHandOver(MainRun) says.
//   run() throws VFailure (a row or column that the log or an array does not have, a model
//   number outside its range, a model whose curve is not assigned) after the guards have
//   passed: the grid and the button as above, the results window's tracks emptied, then
//   the failure goes on to the failure guard.
//
// Only a run that ends in Ran has results: resultsOfLoadedLog() is the one test of
// every view and file of them (the grid, the results window, the three result exports).
// The result exports call runRowSteps() (the five per-row steps again, without the rest).
// The pre-analysis window calls computePreAnalysis() and reads preAnalysis().
//
// Arrays are re-sized in place: after the first run over a log, later runs over the same
// log do not reallocate any per-row array.
class LogAnalysisEngine
{
public:
    // Rows of the results grid.
    enum ResultRow {
        NetPay = 0,
        Vshale,
        Porosity,
        WaterSaturation,
        Permeability,
        TocSonic,
        TocDensity,
        PhiH,
        PhiOneMinusSw,
        PhiHOneMinusSw,
        KH,
        GasIndicator,
        OOIP,
        GIIP,
        ResultRowCount
    };
    static constexpr int EvaluationColumnCount = 6; // 1 whole zone ("Well"), 2..6 intervals 1..5

    // "Net Pay", "Vshale", ... "GIIP".
    static QString rowLabel(int row);
    // Headings of the results grid: "Parameter", "Well", "Interval 1" .. "Interval 5".
    static const QStringList &columnHeadings();
    // Decimals shown in a row (2, 4, 4, 4, 4, 1, 1, 4, 4, 4, 1, -1 for the text row, 3, 3).
    static int rowDecimals(int row);
    // Round(x * 10^d) / 10^d, as the grid shows it.
    static double roundShown(double x, int decimals);
    // Text of a grid cell: NumberText::str of roundShown().
    static QString shownText(double x, int decimals);

    enum class Status {
        Ran,           // arrays and columns filled
        NothingLoaded, // LASData(LASSlot::CurveCount) not above 0: nothing changed, no message
        NeedsRw,       // whole-zone Rw field not above 0: message, nothing changed
        ModelRefused   // Simandoux/Poupon with a shale resistivity of 0: message
    };

    struct ColumnResult {
        bool evaluated = false;              // false: grid column keeps empty cells
        std::array<double, ResultRowCount> values{}; // unrounded; GasIndicator holds 0/1
        std::array<QString, ResultRowCount> texts;   // exactly as the grid shows them
        bool gas = false;
    };

    struct RunResult {
        Status status = Status::NothingLoaded;
        QString message;      // for NeedsRw and ModelRefused
        int columnsInUse = 0; // LASData(LASSlot::ColumnsInUse) as written by the run
        std::array<ColumnResult, EvaluationColumnCount> columns; // [0] = "Well"
    };

    static inline const char *const MsgNeedsRw = "Enter Interval Rw data before Continuing";
    static inline const char *const MsgSimandouxRsh =
        "The Simandoux Sw model requires a shale reseistivity value - Enter Rsh.";
    static inline const char *const MsgPouponRsh =
        "The Poupon Sw model requires a shale reseistivity value - Enter Rsh.";
    // What the program says of a failure part way (also any other failure no
    // handler catches).
    static inline const char *const MsgFailed =
        "There is a problem with the analysis. Check your data and your analysis parameters.";
    // A log imported and not yet handed over with Continue: Jorwick and the
    // analysis exports say this instead of computing.
    static inline const char *const MsgNotHandedOver =
        "The log imported has not been handed over to the analysis yet: assign its curves under Load Log Data "
        "and press Continue.";

    // What the end of a run does with the results plot window, by MainRun.
    enum class PlotHandOver {
        LeaveAlone,       // MainRun -1
        RefreshIfVisible, // MainRun -2: if visible, LogPlots and MainRun = 1; else nothing
        ShowAndDraw       // any other: Show, LogPlots, MainRun = 1
    };
    static PlotHandOver plotHandOver(double mainRun);

    // The one engine of the program (its scratch buffers are reused between runs).
    static LogAnalysisEngine &shared();

    // The whole analysis on the inputs given (the run tests their whole-zone Rw).
    RunResult run(const LogAnalysisInputs &inputs);
    // The same on the inputs gathered from the global modules now; textRW1 is the text of
    // the whole-zone Rw field (read leniently).
    RunResult run(const QString &textRW1);
    RunResult run(double wholeZoneRwField);

    // Whether the per-row results are those of a run that finished (Ran) on
    // `log` as it stands now. A run records the log it finished on, by
    // identity: an import, Clear Data and a model load each put another log
    // in place, even one with the same samples. Every run forgets it at its
    // start, so a run that stops (Rw refused, a saturation model refused, a
    // failure part way) leaves no results in force, neither its own nor
    // those of the run or the log before.
    bool resultsOf(const VArray2D<double> &log) const;
    // The same for the log loaded now (GlobalData_LAS.LASLogData).
    bool resultsOfLoadedLog() const;
    // Why the last run on `log` as it stands now stopped: its own message
    // (MsgNeedsRw, a saturation model's refusal, MsgFailed for a failure part
    // way). Empty when that run finished or no run has been on this log.
    QString stopOf(const VArray2D<double> &log) const;
    QString stopOfLoadedLog() const;
    // Whether the loaded log has been handed over to the analysis: Continue
    // (or a model load with its log) stores every curve entry as -99 or a
    // column; an import leaves them 0, and a run then has no curve to read.
    static bool curvesHandedOver();

    // Has the memory a run over a log of `rows` rows writes (every per-row
    // array, the depths and the working columns), so that a caller that must
    // not fail once it has replaced the log (a model load) can ask for it
    // first. Changes no value.
    void reserveRows(std::int64_t rows);

    // Diagnostics: of the per-row arrays a run makes side by side (the inputs,
    // TOC, pay and volumes), those that took a new block since the program
    // started, and how many of them had their pages mapped on the thread that
    // called run() (the others went over the other cores).
    struct NewBlocks
    {
        std::int64_t mapped = 0, onCallingThread = 0;
    };
    static NewBlocks newBlocks();

    // The five per-row steps over rows first..last (the whole zone: trunc(LASData(LASSlot::topRow(1))),
    // trunc(LASData(LASSlot::bottomRow(1)))), in the order the run calls them. Return the refusal message of
    // the saturation step, or an empty text. Throw VFailure on a read past an array's end.
    void Calc_Vsh(std::int64_t first, std::int64_t last);
    void Calc_phi(std::int64_t first, std::int64_t last);
    QString Calc_Sw(std::int64_t first, std::int64_t last);
    void Calc_Perm(std::int64_t first, std::int64_t last);
    void Calc_NetPay(std::int64_t first, std::int64_t last);
    // All five as the result exports need them, with the whole zone's rows, on input
    // arrays (LA_GR .. LA_RT) of the log loaded now: those a run built from it as it stands,
    // with the assignments now, are read as they are; others (a run that stopped before it
    // built them, another log's, other assignments) are built again in their place, so
    // that no step reads what a run left over another log and no second set is made. When
    // the saturation model is refused it stops there and returns the message.
    QString runRowSteps();
    // Whether the per-row results shown are what runRowSteps() would write now: the last
    // run finished on the log loaded now, reading every input as it stands now (the
    // whole-zone Rw field aside, which only lets a run start), and every array it wrote
    // holds what it left. Only the porosities and gas flags then differ, since the run's
    // column sums rewrote them (negative porosity to 0, the gas flag to the pay flag).
    bool rowStepsShownNow();
    // The porosity step alone over the whole zone's rows, as runRowSteps() runs it, where
    // rowStepsShownNow() holds: the result exports read the other results where they stand.
    void runPorosityStep();

    // The run's second half for evaluation column k (1 whole zone, 2..6 intervals): sums
    // the pay rows of its row pair (LASSlot::topRow(k), LASSlot::bottomRow(k)) from the
    // per-row arrays, and on those rows sets negative LA_phi to 0 and LA_Gasflag to the
    // pay flag. Zero net pay gives 0 for the averages. Throws VFailure on a missing row.
    ColumnResult columnResult(int k);

    // ---- Pre-analysis curves ----
    enum PreCurve {
        VshGR = 0,
        VshClav,
        VshSP,
        VshND,
        PHID,
        PHIN,
        PHIS,
        PHIND,
        TPHI,
        RwaD,
        RwaN,
        RwaS,
        RwaND,
        RwaNMR,
        PreCurveCount
    };
    // Trace names: "Vsh-GR", "Vsh-Clav", "Vsh-SP", "Vsh-ND", "PHID", "PHIN", "PHIS",
    // "PHIN-D", "T-PHI", "Rwa-D", "Rwa-N", "Rwa-S", "Rwa-ND", "Rwa-NMR".
    static QString preCurveName(int curve);
    // Whether the loaded log's assignments allow the curve (also: its check box is
    // enabled and ticked by the first pre-analysis run).
    static bool preCurveAvailable(int curve);

    struct PreAnalysisCurves {
        std::int64_t first = 0, last = -1;               // the range last computed
        std::array<bool, PreCurveCount> exists{};         // false: curve stays empty
        std::array<std::vector<double>, PreCurveCount> values; // value k = row first + k
    };
    // The fourteen curves for rows first..last (inclusive; last < first gives empty curves).
    // Throws VFailure on a row or column that the log does not have.
    const PreAnalysisCurves &computePreAnalysis(std::int64_t first, std::int64_t last);
    const PreAnalysisCurves &preAnalysis() const { return m_pre; }
    // Diagnostics: how many curves computePreAnalysis has computed, and how
    // many it kept as they were (nothing they are computed from changed).
    struct PreCurveCounts
    {
        std::int64_t computed = 0, kept = 0;
    };
    const PreCurveCounts &preCurveCounts() const { return m_preCounts; }

    // Diagnostics: how often run() has computed the shale, saturation,
    // permeability and pay steps, and how often it kept what they computed
    // before.
    struct StepCounts
    {
        std::int64_t saturationRuns = 0, saturationKept = 0;
        std::int64_t permeabilityRuns = 0, permeabilityKept = 0;
        std::int64_t shaleRuns = 0, shaleKept = 0;
        std::int64_t payRuns = 0, payKept = 0;
        std::int64_t wholeRunsKept = 0; // runs that met everything as the run before left it
        // Arrays read whole for a digest (a column of the loaded log counts
        // as one): what telling kept results apart costs.
        std::int64_t arraysDigested = 0;
        // Passes that built the input arrays from the log (a run's, or the
        // result exports' where the arrays were not of the log loaded now).
        std::int64_t inputPasses = 0;
    };
    const StepCounts &stepCounts() const { return m_counts; }

private:
    // What a step of the last run computed from: the parameters it reads and
    // digests of the arrays it reads and of those it wrote. A run whose
    // parameters and input arrays for the step are the same as then, and whose
    // output arrays still hold what the step wrote, keeps them.
    struct StepMemo
    {
        bool valid = false;
        std::vector<double> key;
        std::vector<std::uint64_t> inputs, outputs;
        // The parameters and inputs are those of then. Only then are the
        // outputs worth digesting: otherwise nothing of then can be kept.
        bool matches(const std::vector<double> &k, const std::vector<std::uint64_t> &in) const;
    };
    // Digests of the arrays, counted.
    std::vector<std::uint64_t> digested(std::initializer_list<const VArray<double> *> arrays);
    std::vector<std::uint64_t> runOutputDigests();

    void takeInputs();
    std::uint64_t loadedLogDigest(); // of *m_in.log
    static bool curveAvailable(const VArray<double> &settings, int curve);
    void buildInputArrays();
    // The settings the input pass reads besides the log.
    static std::vector<double> inputKey(const LogAnalysisInputs &in);
    // The input arrays hold what the pass would build now from m_in.
    bool inputArraysCurrent() const;

    LogAnalysisInputs m_in;               // what the current step reads
    bool m_inRun = false;                 // inside run(): the steps keep the run's inputs

    std::vector<double> m_scratch;        // estimate columns of the shale step
    std::vector<std::uint8_t> m_rwColumn; // evaluation column whose Rw a row takes
    std::vector<double> m_depth;          // column 0 of the log, copied by the input pass
    bool m_inputsFresh = false;           // inside run(): input arrays and m_depth match the log
    std::uint64_t m_logDigest = 0;        // of the whole loaded log, taken by the input pass
    struct LogDigestOf
    {
        const VArray2D<double> *log = nullptr;
        VArrayStamp stamp;
        std::uint64_t digest = 0;
    };
    LogDigestOf m_logDigestOf;            // the last digest of a log and the state it was taken of
    PreAnalysisCurves m_pre;
    // What the pre-analysis curves were last computed from: the rows, the
    // columns and a digest of the log, and the parameters of each group of
    // curves (porosities, shale volumes, apparent Rw).
    struct PreMemo
    {
        bool valid = false;
        std::vector<double> base, porosity, shale, rwa;
        std::uint64_t log = 0;
    };
    PreMemo m_preMemo;
    PreCurveCounts m_preCounts;
    StepMemo m_vshMemo, m_swMemo, m_permMemo, m_payMemo;
    // The last run that completed: every input it read (the log by digest),
    // digests of every array it wrote, and its result.
    struct RunMemo
    {
        bool valid = false;
        std::vector<double> key;
        double wholeZoneRwField = 0; // in the key; no step reads it
        std::uint64_t log = 0;
        std::vector<std::uint64_t> outputs;
        RunResult result;
    };
    RunMemo m_runMemo;
    // The log the last run ran on: its address and the stamp's epoch, which
    // an array takes anew whenever it is replaced or reshaped; and why it
    // stopped (empty: it finished).
    struct LastRun
    {
        bool valid = false;
        const VArray2D<double> *log = nullptr;
        std::uint64_t epoch = 0;
        QString stop;
        bool on(const VArray2D<double> &l) const { return valid && log == &l && epoch == l.stamp().epoch; }
    };
    LastRun m_lastRun;
    // What the input arrays were last built from: the log in that state (its
    // stamp) and the settings of the pass, and the blocks the pass filled and
    // their lengths, so that arrays replaced since do not pass for them.
    struct InputsOf
    {
        bool valid = false;
        const VArray2D<double> *log = nullptr;
        VArrayStamp stamp;
        std::vector<double> key;
        std::array<const double *, 6> blocks{};
        std::array<std::int64_t, 6> sizes{};
    };
    InputsOf m_inputsOf;
    StepCounts m_counts;
};

} // namespace sandrill
