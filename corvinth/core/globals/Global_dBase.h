#pragma once

#include "corvinth/core/globals/WellStore.h"
#include "platform/core/VArray.h"

#include <QString>
#include <cstdint>
#include <memory>

class SqliteDatabase;

namespace corvinth {

// The tools database and the well picker's lists.
struct Global_dBaseModule
{
    std::shared_ptr<SqliteDatabase> VarnexHBQdb;          // none until the open event names it
    QString KVZHBQdb;                                     // file last chosen; empty = unset
    std::int64_t changedb = 0;                            // 1 while "Open VX dB" runs
    std::int64_t CancelOpen = 0;                          // 1 after a cancelled open dialog
    VArray<QString> HBQWellName{WellStore::MaxWells};     // listed well names, 1..HBQTNL_WellCount
    VArray<QString> WellFile{WellStore::MaxWells};        // "Well_" + ID of each listed well
    std::int64_t HBQTNL_WellCount = 0;
    VArray<std::int64_t> SelectedWell_tool{10};           // picker tick flags, element k for well k
};

// The one instance, reached as Global_dBase.Property by every window and routine.
inline Global_dBaseModule Global_dBase;

} // namespace corvinth
