#pragma once

#include <string_view>

#include "control_status.h"

class Label {
public:
    static constexpr ControlOperation SetCaption{"Label", "set caption"};

    virtual ~Label() = default;

    // UTF-8; the label keeps its own copy.
    virtual Status setCaption(std::string_view caption) = 0;
};

// A control array of labels, addressed by design index.
class LabelArray {
public:
    static constexpr ControlOperation Element{"LabelArray", "element"};

    virtual ~LabelArray() = default;

    virtual StatusOr<Label*> element(int index) = 0;
};
