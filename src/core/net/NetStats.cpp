/*
 * Clears and sums traffic counters; NetConnection uses the sum to fold a finished second into its
 * total.
 */
#include "core/net/NetStats.h"

void NetStats::clear()
{
    for (i64& c : counters) c = 0;
    for (auto& group : typeCounts)
        for (i64& c : group) c = 0;
}

void NetStats::add(const NetStats& other)
{
    for (i32 i = 0; i < COUNTERS; ++i) counters[i] += other.counters[i];
    for (i32 g = 0; g < 4; ++g)
        for (i32 t = 0; t < 4; ++t) typeCounts[g][t] += other.typeCounts[g][t];
}
