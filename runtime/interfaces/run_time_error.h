#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "control_status.h"

// Every failure a handler can meet. Handlers never catch these: the run-time
// reports them and ends the program.
class RunTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Invalid operation, division by zero or overflow in a floating-point step.
class FloatingPointError : public RunTimeError {
public:
    FloatingPointError();
};

// A result that does not fit in a 16-bit signed integer.
class OverflowError : public RunTimeError {
public:
    OverflowError();
};

// A control operation that reported a failure status.
class ControlError : public RunTimeError {
public:
    ControlError(ControlOperation operation, Status status);

    ControlOperation operation() const { return operation_; }
    Status status() const { return status_; }

private:
    ControlOperation operation_;
    Status status_;
};
