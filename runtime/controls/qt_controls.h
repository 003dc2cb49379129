#pragma once

#include <map>

#include "label.h"
#include "picture_box.h"
#include "scroll_bar.h"

class PictureWidget;
class QLabel;
class QScrollBar;

// The run-time's control operations over Qt widgets. They only translate: the
// widgets stay owned by their window.

class QtScrollBar final : public ScrollBar {
public:
    explicit QtScrollBar(QScrollBar* bar) : bar_(bar) {}

    Status setMaximum(std::int16_t maximum) override;
    Status setMinimum(std::int16_t minimum) override;
    StatusOr<std::int16_t> value() const override;
    StatusOr<std::int16_t> maximum() const override;

private:
    QScrollBar* bar_;
};

class QtPictureBox final : public PictureBox {
public:
    explicit QtPictureBox(PictureWidget* widget) : widget_(widget) {}

    StatusOr<float> width() const override;
    StatusOr<float> height() const override;
    Status clear() override;
    Status filledBox(const BarBox& box) override;

private:
    PictureWidget* widget_;
};

class QtLabel final : public Label {
public:
    explicit QtLabel(QLabel* label) : label_(label) {}

    Status setCaption(std::string_view caption) override;

private:
    QLabel* label_;
};

class QtLabelArray final : public LabelArray {
public:
    void add(int index, QLabel* label);

    StatusOr<Label*> element(int index) override;

private:
    std::map<int, QtLabel> elements_;
};
