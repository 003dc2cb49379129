#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "colour.h"

// The values a window and its controls are created with. Lengths are twips,
// texts UTF-8.

enum class ControlKind { Label, TextBox, HScrollBar, PictureBox };

enum class TextAlignment { Left, Centre };

struct ControlDesign {
    std::string_view name{};
    int index = -1; // position in a control array; -1 for a single control
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tabIndex = 0;
    bool visible = true;
    std::optional<Colour> backColour{}; // none: the kind's default
    TextAlignment alignment = TextAlignment::Left;
    std::string_view text{};                    // a label's caption or a text box's text
    std::string_view accessibleName{};          // none: a label's caption names it
    std::string_view scrollBarAccessibleName{}; // a text box's scroll bar
    std::string_view readAloudEntry{};          // a text box's entry that has the voice read it
    int minimum = 0;                            // scroll bar range
    int maximum = 0;
};

struct FontDesign {
    std::string_view family{};
    int points = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct WindowDesign {
    std::string_view name{};
    std::string_view caption{};
    int clientWidth = 0;
    int clientHeight = 0;
    Colour backColour{};
    FontDesign font{};
    std::span<const ControlDesign> controls{};
};
