#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace sandrill {

// The numeric parameter fields of the main window: what each stores, the floor
// below which a typed value is ignored, the code an edit holds in
// GlobalData_LAS.ReturnMod, and which plot windows it refreshes before the run.
//
// Field codes name the main window field that gets the keyboard focus back when
// a plot window is activated during an edit: 1..18 parameter fields, 19/20 the
// whole zone's top and bottom, 21..30 interval tops and bottoms (21 TextTop2,
// 22 TextBot2, ... 30 TextBot6), 31..36 TextRW1..TextRW6, 37 the calibration
// field (its edit shows the results window, which must not take the keys that
// follow).
class ParameterFields
{
public:
    enum class Sequence {
        PreAnalysisRefresh,       // code, pre-analysis if visible, 0, run
        PreAnalysisAndLogRefresh, // also the log plot window before the run
        RunUnderCode,             // code held during the run, no plot refresh
        RunOnly                   // run, ReturnMod untouched
    };

    struct Field
    {
        const char *name;            // control name on the main window
        int code;                    // 0 = none
        std::optional<double> floor; // a value below it is ignored
        Sequence sequence;
        void (*store)(double value); // writes the model
    };

    // All 21 fields, in form order.
    static const std::vector<Field> &all();
    // The field of that control name, or nullptr.
    static const Field *find(const QString &name);
    // The value a field's text stands for, as its edit stores it: none for a
    // number beyond the range of a double or below the field's floor.
    static std::optional<double> accepted(const Field &field, const QString &text);

    // The control name of a field code; empty for any other number.
    static QString fieldForCode(long long code);
    // True for a number that names a field.
    static bool isFieldCode(long long code) { return !fieldForCode(code).isEmpty(); }

    // Codes of the evaluation columns (k 1..6).
    static int topCode(int k) { return k == 1 ? 19 : 17 + 2 * k; }
    static int bottomCode(int k) { return k == 1 ? 20 : 18 + 2 * k; }
    static int rwCode(int k) { return 30 + k; }
    static constexpr int CalibrationCode = 37;
};

} // namespace sandrill
