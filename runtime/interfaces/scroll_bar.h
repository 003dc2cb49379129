#pragma once

#include <cstdint>

#include "control_status.h"

// The horizontal scroll bar operations the handlers use.
class ScrollBar {
public:
    static constexpr ControlOperation SetMaximum{"ScrollBar", "set maximum"};
    static constexpr ControlOperation SetMinimum{"ScrollBar", "set minimum"};
    static constexpr ControlOperation GetValue{"ScrollBar", "get value"};
    static constexpr ControlOperation GetMaximum{"ScrollBar", "get maximum"};

    virtual ~ScrollBar() = default;

    virtual Status setMaximum(std::int16_t maximum) = 0;
    virtual Status setMinimum(std::int16_t minimum) = 0;
    virtual StatusOr<std::int16_t> value() const = 0;
    virtual StatusOr<std::int16_t> maximum() const = 0;
};
