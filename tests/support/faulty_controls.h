#pragma once

#include <optional>
#include <string_view>

#include "fault_rule.h"
#include "label.h"
#include "picture_box.h"
#include "scroll_bar.h"
#include "tarvelin_controls.h"

// Passes every operation on to the real controls, except one chosen call of
// one operation (and, if asked, every later one), which fails without
// reaching them.
class FaultyControls final : public TarvelinControls {
public:
    FaultyControls(
        TarvelinControls& inner, ControlOperation operation, int occurrence, FaultRepeats repeats = FaultRepeats::Once);

    ScrollBar& HScroll1() override { return scrollBar_; }
    PictureBox& Picture1() override { return picture_; }
    LabelArray& Label1() override { return labels_; }

private:
    bool failsNow(ControlOperation operation);

    class Bar final : public ScrollBar {
    public:
        explicit Bar(FaultyControls& owner) : owner_(owner) {}
        Status setMaximum(std::int16_t maximum) override;
        Status setMinimum(std::int16_t minimum) override;
        StatusOr<std::int16_t> value() const override;
        StatusOr<std::int16_t> maximum() const override;

    private:
        FaultyControls& owner_;
    };

    class Picture final : public PictureBox {
    public:
        explicit Picture(FaultyControls& owner) : owner_(owner) {}
        StatusOr<float> width() const override;
        StatusOr<float> height() const override;
        Status clear() override;
        Status filledBox(const BarBox& box) override;

    private:
        FaultyControls& owner_;
    };

    class Caption final : public Label {
    public:
        Caption(FaultyControls& owner, Label& inner) : owner_(owner), inner_(inner) {}
        Status setCaption(std::string_view caption) override;

    private:
        FaultyControls& owner_;
        Label& inner_;
    };

    class Labels final : public LabelArray {
    public:
        explicit Labels(FaultyControls& owner) : owner_(owner) {}
        StatusOr<Label*> element(int index) override;

    private:
        FaultyControls& owner_;
        std::optional<Caption> element_; // the one last looked up
    };

    TarvelinControls& inner_;
    FaultRule rule_;
    Bar scrollBar_{*this};
    Picture picture_{*this};
    Labels labels_{*this};
};

// "Interface:operation", as error reports name it, or nothing if unknown.
std::optional<ControlOperation> controlOperationNamed(std::string_view name);
