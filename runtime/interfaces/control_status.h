#pragma once

#include <string_view>

// What a control operation reports back. Callers test it at once with check().
enum class Status {
    Ok,
    NoSuchElement,
    OutOfMemory,
};

std::string_view statusName(Status status);

// Names a control's interface and one of its operations, for error reports.
struct ControlOperation {
    std::string_view interface;
    std::string_view name;

    friend constexpr bool operator==(ControlOperation, ControlOperation) = default;
};

// The result of a control operation that reads something.
template <typename T>
struct StatusOr {
    Status status = Status::Ok;
    T value{};
};

// Raises ControlError unless the operation succeeded.
void check(Status status, ControlOperation operation);

template <typename T>
T check(const StatusOr<T>& result, ControlOperation operation)
{
    check(result.status, operation);
    return result.value;
}
