#pragma once

#include "sandrill/core/models/LogModel.h"

namespace sandrill {

class VXLogAnalysis;

// The fields of a model record as the main window's form shows them when
// the model is saved.
class LogModelForm
{
public:
    static LogModel capture(const VXLogAnalysis &main);
};

} // namespace sandrill
