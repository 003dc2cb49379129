#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fault_rule.h"
#include "label.h"
#include "picture_box.h"
#include "scroll_bar.h"
#include "tarvelin_controls.h"

// A stand-in for the window's controls that writes every operation to one log
// and can make one chosen call of one operation fail.
class RecordingControls final : public TarvelinControls {
public:
    RecordingControls();

    // The occurrence-th call (from 1) of the operation from now on reports this status.
    void failOn(ControlOperation operation, int occurrence, Status status = Status::OutOfMemory);

    ScrollBar& HScroll1() override { return scrollBar_; }
    PictureBox& Picture1() override { return picture_; }
    LabelArray& Label1() override { return labels_; }

    std::vector<std::string> log;
    std::int16_t value = 0;
    std::int16_t minimum = 0;
    std::int16_t maximum = 100;
    float pictureWidth = 4335.0F;
    float pictureHeight = 735.0F;
    std::vector<BarBox> boxes; // since the last clear
    std::string captions[3] = {"Физика - октаново число", "Октаново число:", ""};

private:
    // Logs the call and returns the status it is to report.
    Status record(ControlOperation operation, const std::string& detail = {});

    class Bar final : public ScrollBar {
    public:
        explicit Bar(RecordingControls& owner) : owner_(owner) {}
        Status setMaximum(std::int16_t maximum) override;
        Status setMinimum(std::int16_t minimum) override;
        StatusOr<std::int16_t> value() const override;
        StatusOr<std::int16_t> maximum() const override;

    private:
        RecordingControls& owner_;
    };

    class Picture final : public PictureBox {
    public:
        explicit Picture(RecordingControls& owner) : owner_(owner) {}
        StatusOr<float> width() const override;
        StatusOr<float> height() const override;
        Status clear() override;
        Status filledBox(const BarBox& box) override;

    private:
        RecordingControls& owner_;
    };

    class Caption final : public Label {
    public:
        Caption(RecordingControls& owner, int index) : owner_(owner), index_(index) {}
        Status setCaption(std::string_view caption) override;

    private:
        RecordingControls& owner_;
        int index_;
    };

    class Labels final : public LabelArray {
    public:
        explicit Labels(RecordingControls& owner) : owner_(owner) {}
        StatusOr<Label*> element(int index) override;

    private:
        RecordingControls& owner_;
        std::vector<Caption> elements_{{owner_, 0}, {owner_, 1}, {owner_, 2}};
    };

    Bar scrollBar_{*this};
    Picture picture_{*this};
    Labels labels_{*this};
    std::optional<FaultRule> fault_;
};
