#pragma once

#include "control_status.h"

enum class FaultRepeats { Once, FromThenOn };

// One chosen call of one operation fails: the occurrence-th call of it (from
// 1) since the rule was made, and with FromThenOn every call after it too;
// every other call succeeds.
class FaultRule {
public:
    FaultRule(ControlOperation operation, int occurrence, Status status = Status::OutOfMemory,
        FaultRepeats repeats = FaultRepeats::Once)
        : operation_(operation)
        , occurrence_(occurrence)
        , status_(status)
        , repeats_(repeats)
    {
    }

    // The status the call of `called` made now is to report.
    Status statusOf(ControlOperation called)
    {
        if (called != operation_)
            return Status::Ok;
        ++calls_;
        const bool fails = calls_ == occurrence_ || (repeats_ == FaultRepeats::FromThenOn && calls_ > occurrence_);
        return fails ? status_ : Status::Ok;
    }

private:
    ControlOperation operation_;
    int occurrence_;
    Status status_;
    FaultRepeats repeats_;
    int calls_ = 0;
};
