#include "run_time_error.h"

FloatingPointError::FloatingPointError()
    : RunTimeError("floating-point error: invalid operation, division by zero or overflow")
{
}

OverflowError::OverflowError() : RunTimeError("overflow: the result does not fit in a 16-bit signed integer")
{
}

namespace {

std::string describe(ControlOperation operation, Status status)
{
    return std::string(operation.interface) + ": " + std::string(operation.name) + " failed ("
        + std::string(statusName(status)) + ")";
}

} // namespace

ControlError::ControlError(ControlOperation operation, Status status)
    : RunTimeError(describe(operation, status))
    , operation_(operation)
    , status_(status)
{
}
