#include "control_status.h"

#include "run_time_error.h"

std::string_view statusName(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::NoSuchElement: return "no such element";
    case Status::OutOfMemory: return "out of memory";
    }
    return "unknown status";
}

void check(Status status, ControlOperation operation)
{
    if (status != Status::Ok)
        throw ControlError(operation, status);
}
