/*
 * Lays the window out as constant data: one table lists nine controls, and the window's design
 * ties that table to the caption, size, colours and font. TarvelinWindow hands the design to
 * FormWindow and walks the controls again to collect the Label1 elements. Controls are found by
 * name, with an index where several share one, so renaming HScroll1, Picture1 or Label1 here means
 * renaming it there too. The tab indexes run from 0 to 8 without a gap or a repeat, starting at
 * the two text boxes.
 */
#include "tarvelin_design.h"

#include <array>

#include "tarvelin_identity.h"

namespace {

// Shared by the three Label1 elements, so one edit recolours them together; the Label2 elements
// carry colours of their own. Label1(2) has no text in the table, because HScroll1_Change writes
// it.
constexpr Colour kLabelBack{255, 192, 128};

// Fills Text1(0), the text box on view. Adjacent literals join into one string, so a line ends
// only where its \r\n is written out; a line added without one would run into the next. The view
// points at the literal, which lasts as long as the program.
constexpr std::string_view kExplanation = "Октановото число е условна единица и е мярка за \r\n"
                                          "детонационната устойчивост, възможност за компресия на \r\n"
                                          "бензини. В практиката октановото число се измерва като се \r\n"
                                          "съпоставя смес от: а) нормален хептан (n-хептан) с октаново \r\n"
                                          "число 0 и б) изо-октан (i-октан) с октаново число 100. \r\n"
                                          "Получената смес се съпоставя с измервания опитен образец.\r\n"
                                          "Да се реализира проект, представящ междупредметни връзки \r\n"
                                          "Физика и Информатика.\r\n"
                                          "Тема на проекта: Физика - Октаново число.\r\n"
                                          "Чрез плъзгач да се демонстрира различно процентно \r\n"
                                          "съотношение между нормален хептан и изо-октан. Да се \r\n"
                                          "изчертава с два разноцветни правоъгълника процентното \r\n"
                                          "съотношение на сместа.\r\n"
                                          "В отделни полета да се извеждат процентите на хептан и \r\n"
                                          "изо-октан, както и октановото число. Всички стойности да се \r\n"
                                          "цели числа.\r\n"
                                          "Прочетете допълнителен материал за оценка на октаново \r\n"
                                          "число чрез екстраполация.\r\n";

// Fills Text1(1), which starts hidden and lies over Text1(0): its top, 3240, falls within the
// other's span from 2880 to 5175 (2880 + 2295).
constexpr std::string_view kAphorism = "Неприятното в това да си първият, направил нещо по \r\n"
                                       "правилния начин, е, че никой не оценява колко трудно е \r\n"
                                       "било. \r\n";

// In the order the controls are created; labels are put beneath the rest.
constexpr std::array kControls{
    ControlDesign{.name = "Label1",
        .index = 0,
        .kind = ControlKind::Label,
        .left = 1800,
        .top = 0,
        .width = 3375,
        .height = 375,
        .tabIndex = 2,
        .backColour = kLabelBack,
        .alignment = TextAlignment::Centre,
        .text = "Физика - октаново число"},
    ControlDesign{.name = "Label1",
        .index = 1,
        .kind = ControlKind::Label,
        .left = 1440,
        .top = 960,
        .width = 4335,
        .height = 375,
        .tabIndex = 5,
        .backColour = kLabelBack,
        .alignment = TextAlignment::Centre,
        .text = "Октаново число:"},
    ControlDesign{.name = "Picture1",
        .kind = ControlKind::PictureBox,
        .left = 1440,
        .top = 1320,
        .width = 4335,
        .height = 735,
        .tabIndex = 4,
        .accessibleName = "Смес от изо-октан и нормален хептан"},
    ControlDesign{.name = "Label2",
        .index = 0,
        .kind = ControlKind::Label,
        .left = 240,
        .top = 1800,
        .width = 1215,
        .height = 735,
        .tabIndex = 7,
        .backColour = Colour{128, 128, 255},
        .alignment = TextAlignment::Centre,
        .text = "нормален хептан"},
    ControlDesign{.name = "Label2",
        .index = 1,
        .kind = ControlKind::Label,
        .left = 5760,
        .top = 1800,
        .width = 1095,
        .height = 735,
        .tabIndex = 8,
        .backColour = Colour{255, 0, 0},
        .alignment = TextAlignment::Left,
        .text = "изо-октан"},
    ControlDesign{.name = "HScroll1",
        .kind = ControlKind::HScrollBar,
        .left = 1200,
        .top = 2040,
        .width = 4815,
        .height = 255,
        .tabIndex = 3,
        .accessibleName = "Дял на изо-октана в сместа",
        .minimum = 0,
        .maximum = 100},
    ControlDesign{.name = "Label1",
        .index = 2,
        .kind = ControlKind::Label,
        .left = 1440,
        .top = 2280,
        .width = 4335,
        .height = 375,
        .tabIndex = 6,
        .backColour = kLabelBack,
        .alignment = TextAlignment::Centre},
    ControlDesign{.name = "Text1",
        .index = 0,
        .kind = ControlKind::TextBox,
        .left = 120,
        .top = 2880,
        .width = 6855,
        .height = 2295,
        .tabIndex = 0,
        .text = kExplanation,
        .accessibleName = "Обяснение и задача",
        .scrollBarAccessibleName = "Превъртане на обяснението",
        .readAloudEntry = "Прочети обяснението"},
    ControlDesign{.name = "Text1",
        .index = 1,
        .kind = ControlKind::TextBox,
        .left = 600,
        .top = 3240,
        .width = 6735,
        .height = 1815,
        .tabIndex = 1,
        .visible = false,
        .text = kAphorism,
        .accessibleName = "Афоризъм",
        .scrollBarAccessibleName = "Превъртане на афоризма"},
};

} // namespace

// The header's extern declaration gives this const object external linkage; without that include
// the name would stay local to this source and the window would not link. TARVELIN_WEB_SITE has to
// expand to a string literal, since it joins the caption by standing next to it. Sizes share the
// controls' units: Text1(0) ends at 2880 + 2295 = 5175, exactly the client height, so a taller box
// needs a taller window.
const WindowDesign TarvelinDesign{
    .name = "Tarvelin",
    .caption = TARVELIN_WEB_SITE "  Физика - бензин, октаново число",
    .clientWidth = 7140,
    .clientHeight = 5175,
    .backColour = Colour{192, 192, 255},
    .font = FontDesign{.family = "Times New Roman", .points = 12, .weight = 400},
    .controls = kControls,
};
