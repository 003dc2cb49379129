#pragma once

class LabelArray;
class PictureBox;
class ScrollBar;

// The controls of the window that its handlers work on, fetched by name.
class TarvelinControls {
public:
    virtual ~TarvelinControls() = default;

    virtual ScrollBar& HScroll1() = 0;
    virtual PictureBox& Picture1() = 0;
    virtual LabelArray& Label1() = 0;
};
