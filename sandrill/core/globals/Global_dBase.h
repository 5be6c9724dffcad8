#pragma once

#include "platform/core/VArray.h"

#include <QString>
#include <cstdint>
#include <memory>

class SqliteDatabase;

namespace sandrill {


// The tools database and the model picker's lists.
struct Global_dBaseModule
{
    std::int64_t CancelOpen = 0;
    std::int64_t changedb = 0; // 0 save, 1 change file, 2 load
    std::int64_t FailSave = 0;
    QString KVZHBQdb; // file chosen in the open dialog; empty = unset
    VArray<QString> ModelTable{1000};
    VArray<std::int64_t> SelectedWell_tool{10};
    std::int64_t ToolsTNL_WellCount = 0;
    VArray<QString> ToolsWellName{1000};
    std::shared_ptr<SqliteDatabase> VarnexHBQdb;
};

// The one instance, reached as Global_dBase.Property by every window and routine.
inline Global_dBaseModule Global_dBase;

} // namespace sandrill
