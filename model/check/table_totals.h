// The game's fixed tables and how much of each a network fills: the total
// rules report against these, the editor's budget pane shows them and a paste
// that would pass one is refused.
#pragma once

#include "model/check/check_context.h"

namespace vantrel::check {

inline constexpr long long kMaxVehicleObjects = 1024;
inline constexpr long long kMaxPedObjects = 1214;
inline constexpr long long kMaxInnerNodes = 9650;
inline constexpr long long kMaxEndNodesPerGraph = 4600;

struct TableTotals {
    long long vehicleObjects = 0;  // car and boat objects
    long long pedObjects = 0;
    long long innerNodes = 0;
    long long vehicleEnds = 0;  // end nodes of car and boat objects
    long long pedEnds = 0;
    long long objects = 0;  // objects written

    TableTotals& operator+=(const TableTotals& other);
};

TableTotals CountTotals(const CheckContext& context);
TableTotals CountTotals(const PathNetwork& net);

}  // namespace vantrel::check
