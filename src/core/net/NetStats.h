#pragma once
// One second of a connection's traffic.
#include "core/objects/QelBase.h"

enum NetStatsCounter : i32 {
    STAT_DATAGRAMS_SENT = 0,
    STAT_BYTES_SENT = 1,
    STAT_DATAGRAMS_RECEIVED = 2,
    STAT_BYTES_RECEIVED = 3,
};

class NetStats : public QelBase {
public:
    static constexpr i32 COUNTERS = 10;

    // The 10 counters and the 16 type counters to 0; the times stay.
    void clear();
    // Adds the other record's counters into this one.
    void add(const NetStats& other);

    // 64 bits: the byte counts of a long session pass 2^31.
    i64 counters[COUNTERS] = {};
    double begin = 0.0;
    double end = 1.0;
    double length = 1.0;
    i64 typeCounts[4][4] = {};  // group 0: messages written, by type
};
