#pragma once
// Physical time from the high-resolution counter (checked once against the millisecond clock), and
// the total of time discarded while the engine does not run. Engine time is the difference.
#include "core/objects/QelBase.h"
#include "core/Types.h"

class TimeKeeper : public QelBase {
public:
    TimeKeeper();
    ~TimeKeeper() override;

    ClassInfo* getClassInfo() override;
    static ClassInfo classInfo;

    // Seconds since start; never decreases.
    double getPhysicalTime();
    // Physical time minus discarded time. While a discard is under way it stands at the instant the
    // discard began, so it neither runs on during the discard nor jumps back when it ends.
    double getEngineTime();

    // Starts and ends discarding on the engine's one-step mode changes.
    void onQELmodeChange(i32 from, i32 to) override;

    i64 startCount = 0;
    i64 frequency = 0;
    double secondsPerCount = 0.0;
    u8 bHighResolution = 0;
    i32 timerPeriod = 0;
    double discardStart = 0.0;
    double discardedTime = 0.0;
    double lastPhysicalTime = 0.0;
    u32 msOrigin = 0;
    u8 bCalibrated = 0;
    u8 bDiscarding = 0;

private:
    void startDiscarding();
    void stopDiscarding();
    void calibrate(double counterSeconds);
};
