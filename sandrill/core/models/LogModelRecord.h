#pragma once

#include "sandrill/core/models/LogModel.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace sandrill {

// The "JRW_2" record of a log model: one comma-separated UTF-8 text. Fields:
// 0 the tag, 1 the unit word, 2..5 well name, location, field, zone, 6 KB
// elevation, 7 date, 8 comments, 9..38 the parameters, 39..59 top, bottom and
// Rw of interval columns 0..6, 60..160 LASData(0..100); with curves n > 0
// then n + 1 names, n + 1 units and the samples row by row. Numbers are the
// shortest text that reads back to the same double; every comma inside a text
// is written as "_#x_" and read back as a comma.
class LogModelRecord
{
public:
    static inline const QString Tag = QStringLiteral("JRW_2");
    static constexpr int HeaderFields = 161;

    // The whole record of the model, its own log included.
    static QByteArray encode(const LogModel &model);
    // The record of the model's other fields with the given log (the curve and
    // row counts are those at LASSlot::CurveCount and LASSlot::RowCount of
    // model.lasData). Throws VFailure when the log is smaller than those counts
    // say. The record is written into the memory of `into` when it has room
    // for it (what `into` holds is never read), else into a new block once
    // that memory has gone.
    static QByteArray encode(const LogModel &model, const VArray<QString> &names, const VArray<QString> &units,
                             const VArray2D<double> &log, QByteArray &&into = QByteArray());

    // About the bytes the samples of a log take in a record (each number
    // and its comma), estimated from rows spread over the whole log, with a
    // margin; 0 when the counts (curves, rows as stored in LASData) give no
    // samples or exceed the log.
    static std::int64_t estimatedSampleBytes(const VArray2D<double> &log, double curveCount, double rowCount);

    struct Decoded
    {
        enum class Status {
            Ok,
            WrongVersion, // field 0 is not the tag
            Damaged,      // the record cannot be applied as it is (see detail)
        };
        Status status = Status::Damaged;
        QString detail;
        LogModel model;
        // Of a record read: its samples beyond the range of a double, read as
        // missing, as an import says it of its cells (empty when none).
        QString notice;
        bool ok() const { return status == Status::Ok; }
    };
    // Reads and checks a whole record. A text in a number field reads as 0
    // (the lenient number reading); fields beyond the declared log are
    // ignored. A sample beyond the range of a double reads as missing (and
    // is said in `notice`). Refused: a model number beyond that range (named
    // by its field), too few fields for the counts the record declares,
    // counts that are not whole, finite and within the record, a curve
    // assignment that is no column of the log, and a neutron matrix other than
    // 0 or 1 while the neutron curve is assigned.
    static Decoded decode(const QByteArray &bytes);
    // The same, for a record that replaces the log `replaced`: its samples are
    // read into the memory of that log where it has room for them (see
    // Reading::takeModel). A refused record, or a read that fails, leaves
    // `replaced` untouched.
    static Decoded decode(const QByteArray &bytes, VArray2D<double> &replaced);

    // A record read and checked in two steps, so that a load can go on with
    // what may still fail (a field's handler, memory) while the log it
    // replaces is whole, and take that log's memory only at the end. The
    // bytes must outlive the reading.
    class Reading
    {
    public:
        // Reads and checks every field but the samples, and finds where each
        // part of the samples starts: everything but the log's own memory is
        // had here.
        explicit Reading(const QByteArray &bytes);
        ~Reading();
        Reading(const Reading &) = delete;
        Reading &operator=(const Reading &) = delete;

        Decoded::Status status() const;
        QString detail() const;
        bool ok() const { return status() == Decoded::Status::Ok; }
        // The checked model before its samples are read (its unit word,
        // texts and numbers).
        const LogModel &fields() const;

        // The checked model with its samples (once, only when ok()). They are
        // read into the memory of `replaced` where it has room for them (not
        // more than a quarter to spare), which is then left empty; otherwise
        // into new memory, `replaced` untouched. Spares faulting in and
        // zeroing a new log of the size of the old one. A failure (no memory
        // for a new log) comes before `replaced` is touched; once its memory is
        // taken nothing fails.
        LogModel takeModel(VArray2D<double> &replaced);
        // Once the model is taken: what to say of samples beyond the range of
        // a double, read as missing (by curve: how many, the first by its row
        // and its text), laid out as an import's notice; empty when none.
        QString beyondRangeNotice() const;

        struct State;

    private:
        std::unique_ptr<State> m_state;
    };
};

} // namespace sandrill
