#pragma once

#include "sandrill/core/models/LogModel.h"

#include <QByteArray>

#include <cstdint>

namespace sandrill {

// The log model of the running program: the analysis module's texts,
// parameters and interval columns, the unit switch and the loaded log
// (GlobalData_VX_LogAnalysis, GlobalData_Conv, GlobalData_LAS).
class LogModelState
{
public:
    // Everything but the log samples, names and units (counts included).
    static LogModel captureFields();
    // The record of the running model, built straight from the loaded log,
    // into the memory of `into` where it has room (see LogModelRecord).
    static QByteArray encode(QByteArray &&into = QByteArray());
    // The same with the fields given (captureFields, as the form shows them).
    static QByteArray encode(const LogModel &fields, QByteArray &&into);

    // About the bytes the record of the running model takes (0 without a
    // log), from rows spread over the loaded log.
    static std::int64_t estimatedRecordBytes();

    // Puts a checked model into the modules: texts as stored, every number,
    // the interval columns, LASData and the log (moved out of the model).
    // The unit switch follows the model's unit word. Nothing here can fail
    // part-way: the arrays are built in the model already.
    static void install(LogModel &&model);
};

} // namespace sandrill
