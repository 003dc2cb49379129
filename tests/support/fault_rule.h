#pragma once

#include "control_status.h"

// One chosen call of one operation fails: the occurrence-th call of it (from
// 1) since the rule was made; every other call succeeds.
class FaultRule {
public:
    FaultRule(ControlOperation operation, int occurrence, Status status = Status::OutOfMemory)
        : operation_(operation)
        , remaining_(occurrence)
        , status_(status)
    {
    }

    // The status the call of `called` made now is to report.
    Status statusOf(ControlOperation called)
    {
        return called == operation_ && --remaining_ == 0 ? status_ : Status::Ok;
    }

private:
    ControlOperation operation_;
    int remaining_;
    Status status_;
};
