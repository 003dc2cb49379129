/*
 * Drives a loaded TarvelinWindow with keys, mouse, touch, focus changes and palettes, and checks
 * what comes out: geometry, captions, painted pixels, signals, accessible descriptions and
 * announcements. Qt Test builds a new window before every test function and data row and destroys
 * it afterwards, so no test relies on what an earlier one left behind. Most slider tests end in
 * one shared check that value, both captions and the two-colour bar agree. Pixel checks render
 * widgets into images and compare them with the colours and sizes named at the top or with the
 * design data. The functions ending in _data supply the rows that the function of the same name
 * fetches.
 */
#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "announcer.h"
#include "label.h"
#include "picture_widget.h"
#include "qt_conversions.h"
#include "readable_colours.h"
#include "scroll_bar_parts.h"
#include "tarvelin_design.h"
#include "tarvelin_window.h"
#include "toolkit_translator.h"

namespace {

// The bar's left part has this colour and the rest the one below; the tests compare for exact
// equality, so a change of shade in the window has to be made here too.
const QColor kIsoOctane(210, 30, 30);
const QColor kHeptane(100, 130, 230);
constexpr int kBorder = 2; // the picture box's sunken frame
// The frame takes 2 px on either side, which leaves 285 by 45 px to paint on.
constexpr int kDrawingWidth = 289 - 2 * kBorder;
constexpr int kDrawingHeight = 49 - 2 * kBorder;

// Looks a control up by name and array index together, since array members share a name. The pair
// must exist in the design, because the search result is dereferenced at once.
const ControlDesign& designOf(std::string_view name, int index)
{
    return *std::ranges::find_if(TarvelinDesign.controls,
        [&](const ControlDesign& design) { return design.name == name && design.index == index; });
}

// The explanation's lines as the design has them, each ended by CR LF.
QStringList designedExplanationLines()
{
    // The text closes with CR LF, so the split yields one empty string after the last real line;
    // that one is dropped.
    QStringList lines = fromUtf8(designOf("Text1", 0).text).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line's CR LF
    return lines;
}

QString octaneCaption(int value)
{
    return QStringLiteral("Октаново число: %1").arg(value);
}

QString ratioCaption(int value)
{
    // The heptane share comes first although the value is the iso-octane share: 35 gives 65:35.
    return QStringLiteral("нормален хептан : изо-октан = %1:%2").arg(100 - value).arg(value);
}

// Collects the Latin letters in their order. Going by script tells a Latin letter from a Cyrillic
// one that looks the same, such as the two forms of "a", which nobody would spot on screen.
QString latinLetters(const QString& text)
{
    QString letters;
    for (const QChar c : text)
        if (c.isLetter() && c.script() == QChar::Script_Latin)
            letters += c;
    return letters;
}

// Drawing-area pixels of the picture box as it shows on screen.
QImage drawingArea(PictureWidget* picture)
{
    // Cuts the frame off, so that focus marks drawn on it do not enter comparisons of the bar. The
    // copy counts image pixels, so the constants fit a display scale of 1.
    return picture->grab().toImage().copy(kBorder, kBorder, kDrawingWidth, kDrawingHeight);
}

// The contrast of the image's pixel that stands out most from the colour.
double strongestContrast(const QImage& image, const QColor& back)
{
    // Text edges are blended with the background, so the average or a random pixel would say
    // little; the strongest one shows how far the glyphs stand out. 1 is the ratio of two equal
    // colours, and is what an image without any text gives.
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, contrastRatio(QColor(image.pixel(x, y)), back));
    }
    return strongest;
}

QPalette darkPalette()
{
    // The constructor derives a whole palette from this one button colour; the calls below then
    // replace single roles, in the active, inactive and disabled groups alike.
    QPalette palette(QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return palette;
}

QPalette inverseHighContrastPalette()
{
    QPalette palette(Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Base, Qt::black);
    // Yellow on black keeps the highlight apart from both the black surfaces and the white text.
    palette.setColor(QPalette::Highlight, Qt::yellow);
    return palette;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration. initTestCase() runs once,
// init() and cleanup() around every test function and again around each of its data rows. A slot
// ending in _data is not a test itself but fills the table for its namesake.
class TarvelinWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsStandAtTheirDesignPlaces_data();
    void controlsStandAtTheirDesignPlaces();
    void labelsHaveTheirDesignLooksAndCaptions_data();
    void labelsHaveTheirDesignLooksAndCaptions();
    void windowHasItsCaptionSizeColourAndFixedFrame();
    void everyControlShowsItsTextInTheWindowsSerifFont();
    void explanationKeepsItsEighteenLinesWithoutLineEndGlyphs();
    void latinLettersStandOnlyWhereDesigned();
    void aphorismBoxExistsButIsNeverShown();
    void sliderEndsLieOverTheLegendLabels();
    void label1ArrayHoldsItsThreeMembersOnly();
    void loadingShowsDesignCaptionsAllHeptaneBarAndFocusInTheText();
    void loadingRunsNoChangeHandler();
    void sliderKeysMoveTheValueByOne_data();
    void sliderKeysMoveTheValueByOne();
    void everyRouteToAPositionGivesTheSameDisplay_data();
    void everyRouteToAPositionGivesTheSameDisplay();
    void draggingChangesNothingUntilTheThumbIsReleased();
    void backAtZeroShowsTheTextsForZero();
    void aHeldKeyAnnouncesTheReadingOnceWhenLetGo_data();
    void aHeldKeyAnnouncesTheReadingOnceWhenLetGo();
    void barSplitsInProportionToTheValue_data();
    void barSplitsInProportionToTheValue();
    void barSurvivesBeingHiddenAndShownAgain();
    void tabCyclesTextSliderAndPicture();
    void sliderMarksItsThumbOnlyWhileFocused();
    void captionsTextAndFocusMarksReadInEveryPalette_data();
    void captionsTextAndFocusMarksReadInEveryPalette();
    void sliderMarkedOpaquePaintsEveryPixel_data();
    void sliderMarkedOpaquePaintsEveryPixel();
    void explanationIsReadOnly();
    void explanationScrollsToItsLastLine();
    void aFingerOnTheExplanationScrollsOrSelectsAsOnATouchScreen_data();
    void aFingerOnTheExplanationScrollsOrSelectsAsOnATouchScreen();
    void onlyTheExplanationOpensAMenuAndItsTextsAreBulgarian_data();
    void onlyTheExplanationOpensAMenuAndItsTextsAreBulgarian();
    void aFingerNearASliderPartWorksItAsTheMouseDoes_data();
    void aFingerNearASliderPartWorksItAsTheMouseDoes();
    void aFingerHeldOnAnArrowRepeatsAndSaysTheReadingOnceLifted();
    void theMouseKeepsToTheSlidersOwnPixels();

private:
    // Finds a control by object name, at any depth below the window. Members of a control array
    // carry their index in the name, as in "Text1(0)". The window owns the result, so a pointer
    // must not be kept across cleanup(). The assertion works in debug builds only; a wrong name or
    // type gives null.
    template <typename T>
    T* control(const char* name) const
    {
        auto* widget = window_->findChild<T*>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    QScrollBar* slider() const { return control<QScrollBar>("HScroll1"); }
    PictureWidget* picture() const { return control<PictureWidget>("Picture1"); }
    QLabel* label(const char* name) const { return control<QLabel>(name); }
    // The shared check after the slider has moved. It does not hold straight after loading, when
    // the captions are still the design's.
    void verifyDisplayFor(int value) const;

    // Set by init() and emptied by cleanup(), so it is valid only while a test runs.
    std::unique_ptr<TarvelinWindow> window_;
    // The application only borrows an installed translator, so it lives here, as long as the test
    // object.
    ToolkitTranslator translator_;
};

void TarvelinWindowTest::initTestCase()
{
    QCoreApplication::installTranslator(&translator_);
    // A fixed style makes the slider's parts and the painted pixels the same whatever the
    // desktop's own style. The English default locale keeps the Bulgarian menu texts expected
    // further down from depending on the machine's language.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Loaded before it is shown, as the program does it.
void TarvelinWindowTest::init()
{
    window_ = std::make_unique<TarvelinWindow>();
    window_->load();
    window_->show();
    window_->activateWindow();
    // Key and focus tests ask for QApplication::focusWidget(), which is null until the window is
    // active. If the wait fails, Qt Test does not run the test function.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TarvelinWindowTest::cleanup()
{
    window_.reset();
}

void TarvelinWindowTest::controlsStandAtTheirDesignPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    for (const ControlDesign& design : TarvelinDesign.controls) {
        // A negative index marks a control outside any array, which goes by its bare name; the
        // others become, for example, "Label1(2)". The same string is the row's name and the
        // object name looked up later.
        const QString name = design.index < 0 ? fromUtf8(design.name)
                                              : QStringLiteral("%1(%2)").arg(fromUtf8(design.name)).arg(design.index);
        QTest::newRow(qPrintable(name)) << name << QRect(design.left, design.top, design.width, design.height);
    }
}

void TarvelinWindowTest::controlsStandAtTheirDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    const QRect pixels = control<QWidget>(qPrintable(name))->geometry();
    // A pixel is 15 twips here. Multiplying the pixels up, not dividing the twips down, keeps a
    // design measure that is no multiple of 15 from passing by rounding. The picture's 289 px, for
    // one, must match exactly 4335 twips.
    QCOMPARE(QRect(pixels.x() * 15, pixels.y() * 15, pixels.width() * 15, pixels.height() * 15), twips);
}

void TarvelinWindowTest::labelsHaveTheirDesignLooksAndCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<QString>("caption");
    const QColor orange(255, 192, 128);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    QTest::newRow("title") << "Label1(0)" << orange << centred << "Физика - октаново число";
    QTest::newRow("octane number") << "Label1(1)" << orange << centred << "Октаново число:";
    // Empty by design: this label gets its text only once the slider has changed.
    QTest::newRow("ratio") << "Label1(2)" << orange << centred << "";
    QTest::newRow("heptane legend") << "Label2(0)" << QColor(128, 128, 255) << centred << "нормален хептан";
    QTest::newRow("iso-octane legend") << "Label2(1)" << QColor(255, 0, 0) << (Qt::AlignLeft | Qt::AlignTop)
                                       << "изо-октан";
}

void TarvelinWindowTest::labelsHaveTheirDesignLooksAndCaptions()
{
    QFETCH(QString, name);
    QFETCH(QColor, back);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(QString, caption);
    QLabel* shown = label(qPrintable(name));
    QCOMPARE(shown->text(), caption);
    QCOMPARE(shown->alignment(), alignment);
    QVERIFY(shown->wordWrap());
    // With plain text set, Qt does not guess whether a caption is markup.
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    // Opaque: the top right corner, clear of any text, shows the back colour.
    const QImage screen = window_->grab().toImage();
    // One pixel in from the corner on both axes. The picture is taken of the whole window, not of
    // the label alone, so it also shows what the label looks like over the window's own colour.
    const QPoint corner = shown->geometry().topRight() + QPoint(-1, 1);
    QCOMPARE(QColor(screen.pixel(corner)), back);
}

void TarvelinWindowTest::windowHasItsCaptionSizeColourAndFixedFrame()
{
    QCOMPARE(window_->windowTitle(), QStringLiteral("www.tarvelin.example  Физика - бензин, октаново число"));
    QCOMPARE(window_->size(), QSize(476, 345));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    const QImage screen = window_->grab().toImage();
    // A point 6 px from the right edge, where no control lies and the window's own colour shows.
    QCOMPARE(QColor(screen.pixel(470, 50)), QColor(192, 192, 255));
}

void TarvelinWindowTest::everyControlShowsItsTextInTheWindowsSerifFont()
{
    // QFontInfo tells which font was really matched, not which was asked for, so this test also
    // fails on a machine where the family is not installed.
    const QFontInfo info(window_->font());
    QCOMPARE(info.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(info.pointSize(), 12);
    QVERIFY(!info.bold() && !info.italic() && !info.underline() && !info.strikeOut());
    // Direct children are the design's controls. Widgets nested inside them, such as a text box's
    // viewport, are left out.
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(child->font() == window_->font(), qPrintable(child->objectName()));
}

void TarvelinWindowTest::explanationKeepsItsEighteenLinesWithoutLineEndGlyphs()
{
    const QTextDocument* document = control<QPlainTextEdit>("Text1(0)")->document();
    QStringList lines;
    // A block is one line of the text without its separator. A carriage return left behind by the
    // conversion would therefore stay in the block's text and break the comparison with the
    // designed lines.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines << block.text();
    QCOMPARE(lines.takeLast(), QString()); // the text ends with a line break
    QCOMPARE(lines, designedExplanationLines());
    QCOMPARE(lines.size(), 18);
    // Lines 6, 8, 9, 13, 16 and 18 end without a space, every other with one.
    const QList<int> withoutSpace{6, 8, 9, 13, 16, 18};
    // Line numbers count from 1 as in the comment above, hence the index one lower. The check
    // works both ways: a lost trailing space fails, and so does an added one.
    for (int line = 1; line <= lines.size(); ++line)
        QCOMPARE(lines[line - 1].endsWith(QLatin1Char(' ')), !withoutSpace.contains(line));
}

void TarvelinWindowTest::latinLettersStandOnlyWhereDesigned()
{
    // These two letters are Latin in the design itself; the comparison allows them, in this order,
    // and no others.
    QCOMPARE(latinLetters(control<QPlainTextEdit>("Text1(0)")->toPlainText()), QStringLiteral("ni"));
    QCOMPARE(latinLetters(control<QPlainTextEdit>("Text1(1)")->toPlainText()), QString());
    for (QLabel* shown : window_->findChildren<QLabel*>())
        QVERIFY2(latinLetters(shown->text()).isEmpty(), qPrintable(shown->objectName()));
    // Two spaces part the address, which is Latin by nature, from the Bulgarian title. Section 1
    // is all that follows the first such gap.
    QCOMPARE(latinLetters(window_->windowTitle().section(QStringLiteral("  "), 1)), QString());
}

void TarvelinWindowTest::aphorismBoxExistsButIsNeverShown()
{
    auto* aphorism = control<QPlainTextEdit>("Text1(1)");
    QCOMPARE(aphorism->toPlainText(),
        QStringLiteral("Неприятното в това да си първият, направил нещо по \n"
                       "правилния начин, е, че никой не оценява колко трудно е \n"
                       "било. \n"));
    QVERIFY(!aphorism->isVisible());
    // Nor past the explanation's right edge, where it would stick out.
    const QImage screen = window_->grab().toImage();
    // To the right of the explanation, at a height where the box would show through if it were
    // visible; the window's colour must be there instead.
    QCOMPARE(QColor(screen.pixel(470, 250)), QColor(192, 192, 255));
}

void TarvelinWindowTest::sliderEndsLieOverTheLegendLabels()
{
    // childAt() gives the topmost visible child. Near both ends of the bar that has to be the
    // slider; 20 px higher, at the same x, the legend label is reached. Raising the labels above
    // the slider would take the mouse from its ends.
    QCOMPARE(window_->childAt(85, 150), slider());
    QCOMPARE(window_->childAt(395, 150), slider());
    QCOMPARE(window_->childAt(85, 130), label("Label2(0)"));
}

void TarvelinWindowTest::label1ArrayHoldsItsThreeMembersOnly()
{
    for (int index : {0, 1, 2})
        QCOMPARE(window_->Label1().element(index).status, Status::Ok);
    // One below and one above the valid indexes 0 to 2: a miss has to come back as a status.
    for (int index : {-1, 3})
        QCOMPARE(window_->Label1().element(index).status, Status::NoSuchElement);
    Label* ratio = window_->Label1().element(2).value;
    // Writes through the array and reads from the Qt label, which proves that element 2 and
    // "Label1(2)" are the same control.
    QCOMPARE(ratio->setCaption("нормален хептан : изо-октан = 65:35"), Status::Ok);
    QCOMPARE(label("Label1(2)")->text(), ratioCaption(35));
}

// A failed comparison returns from this helper only. The test is then marked as failed, but the
// calling function goes on.
void TarvelinWindowTest::verifyDisplayFor(int value) const
{
    QCOMPARE(slider()->value(), value);
    QCOMPARE(label("Label1(1)")->text(), octaneCaption(value));
    QCOMPARE(label("Label1(2)")->text(), ratioCaption(value));
    // The split in pixels, from the picture's full width of 4335 twips. Multiplying first keeps
    // the fraction: 35 gives 151725 / 100 = 1517 twips, then / 15 = column 101.
    const int split = 4335 * value / 100 / 15;
    const QImage bar = drawingArea(picture());
    // Probes both ends and the two columns that meet at the split. Some fall outside at the
    // extremes and are skipped: at 0 the split is column 0 and split - 1 is -1; at 100 the split
    // is 289, past the last column, 284.
    for (int x : {0, split - 1, split, kDrawingWidth - 1}) {
        if (x < 0 || x >= kDrawingWidth)
            continue;
        QCOMPARE(QColor(bar.pixel(x, kDrawingHeight / 2)), x < split ? kIsoOctane : kHeptane);
    }
}

void TarvelinWindowTest::loadingShowsDesignCaptionsAllHeptaneBarAndFocusInTheText()
{
    QCOMPARE(slider()->minimum(), 0);
    QCOMPARE(slider()->maximum(), 100);
    QCOMPARE(slider()->value(), 0);
    QCOMPARE(label("Label1(1)")->text(), QStringLiteral("Октаново число:"));
    QCOMPARE(label("Label1(2)")->text(), QString());
    const QImage bar = drawingArea(picture());
    // Built with the grabbed image's own size and format, because images of different formats do
    // not compare equal even when they look alike.
    QImage allHeptane(bar.size(), bar.format());
    allHeptane.fill(kHeptane);
    QCOMPARE(bar, allHeptane);
    // Focus begins in the explanation. The tests that press Tab once to reach the slider count on
    // this.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Text1(0)"));
}

void TarvelinWindowTest::loadingRunsNoChangeHandler()
{
    // A window of its own, since init() has already loaded the shared one. The spy has to be in
    // place after construction, when the slider exists, and before load(), or a change made while
    // loading would go unseen.
    TarvelinWindow window;
    auto* bar = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    QSignalSpy changed(bar, &QScrollBar::valueChanged);
    window.load();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1(1)"))->text(), QStringLiteral("Октаново число:"));
}

void TarvelinWindowTest::sliderKeysMoveTheValueByOne_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("to");
    QTest::newRow("Right raises") << 0 << int(Qt::Key_Right) << 1 << 1;
    QTest::newRow("Left lowers") << 2 << int(Qt::Key_Left) << 1 << 1;
    // The "stops" rows press once more than needed: from 1, two presses of Left must end at 0, not
    // at -1.
    QTest::newRow("Left stops at 0") << 1 << int(Qt::Key_Left) << 2 << 0;
    QTest::newRow("Right stops at 100") << 99 << int(Qt::Key_Right) << 2 << 100;
    QTest::newRow("Down raises") << 0 << int(Qt::Key_Down) << 1 << 1;
    QTest::newRow("Up lowers") << 2 << int(Qt::Key_Up) << 1 << 1;
    // A page is one step long here, so the page keys do the same as the arrow keys.
    QTest::newRow("Page Down raises by one") << 0 << int(Qt::Key_PageDown) << 1 << 1;
    QTest::newRow("Page Up lowers by one") << 2 << int(Qt::Key_PageUp) << 1 << 1;
    QTest::newRow("Home goes to 0") << 50 << int(Qt::Key_Home) << 1 << 0;
    QTest::newRow("End goes to 100") << 0 << int(Qt::Key_End) << 1 << 100;
}

void TarvelinWindowTest::sliderKeysMoveTheValueByOne()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, to);
    // A row starting at 0 changes nothing here, as loading left the value at 0; the first change
    // then comes from the key itself.
    slider()->setValue(from);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(slider(), Qt::Key(key));
    verifyDisplayFor(to);
}

void TarvelinWindowTest::everyRouteToAPositionGivesTheSameDisplay_data()
{
    QTest::addColumn<QString>("route");
    // Serves as both the number of repeats and the number of valueChanged signals expected. The
    // drag covers the whole way to 3 in one go, so it counts once.
    QTest::addColumn<int>("changes");
    QTest::newRow("three presses of Right") << "keys" << 3;
    QTest::newRow("three clicks on the right arrow") << "arrow" << 3;
    QTest::newRow("three clicks in the track") << "track" << 3;
    QTest::newRow("three middle clicks in the track") << "middle" << 3;
    QTest::newRow("one drag of the thumb") << "drag" << 1;
}

void TarvelinWindowTest::everyRouteToAPositionGivesTheSameDisplay()
{
    QFETCH(QString, route);
    QFETCH(int, changes);
    QScrollBar* bar = slider();
    QSignalSpy changed(bar, &QScrollBar::valueChanged);
    for (int i = 0; i < changes; ++i) {
        if (route == "keys") {
            QTest::keyClick(bar, Qt::Key_Right);
        } else if (route == "arrow") {
            QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
        } else if (route == "track") {
            // The part is looked up anew on every round, because the thumb moves after each click
            // and the free track to its right shrinks.
            QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
        } else if (route == "middle") {
            // Some styles make the thumb jump to the pointer on a middle click. Here it must step
            // by one like the left button, or three clicks would not end at 3.
            QTest::mouseClick(bar, Qt::MiddleButton, {}, scrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
        } else {
            const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
            const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
            // Pixels the thumb has to travel for the value 3. Its left edge can only move over the
            // groove's width less its own, so that difference is the span.
            const int offset = QStyle::sliderPositionFromValue(0, 100, 3, groove.width() - thumb.width());
            QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
            QTest::mouseMove(bar, thumb.center() + QPoint(offset, 0));
            QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(offset, 0));
        }
    }
    QCOMPARE(changed.count(), changes);
    verifyDisplayFor(3);
}

void TarvelinWindowTest::draggingChangesNothingUntilTheThumbIsReleased()
{
    QScrollBar* bar = slider();
    QSignalSpy changed(bar, &QScrollBar::valueChanged);
    const QImage before = drawingArea(picture());
    const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    for (int dx = 10; dx <= 100; dx += 10) {
        QTest::mouseMove(bar, thumb.center() + QPoint(dx, 0));
        // The thumb itself follows the mouse, while value, caption and bar stay put. Without this
        // line a drag that never took hold would pass the checks below.
        QVERIFY(bar->sliderPosition() > 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(label("Label1(1)")->text(), QStringLiteral("Октаново число:"));
        QCOMPARE(drawingArea(picture()), before);
    }
    // Read before the release, as this is the value that the release has to commit.
    const int released = bar->sliderPosition();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(100, 0));
    QCOMPARE(changed.count(), 1);
    verifyDisplayFor(released);
}

void TarvelinWindowTest::backAtZeroShowsTheTextsForZero()
{
    QSignalSpy changed(slider(), &QScrollBar::valueChanged);
    QTest::keyClick(slider(), Qt::Key_Right);
    QTest::keyClick(slider(), Qt::Key_Left);
    QCOMPARE(changed.count(), 2);
    // Zero reached by moving differs from zero after loading: the captions now read "Октаново
    // число: 0" and 100:0, where loading shows the design's bare text and an empty ratio.
    verifyDisplayFor(0);
}

void TarvelinWindowTest::aHeldKeyAnnouncesTheReadingOnceWhenLetGo_data()
{
    QTest::addColumn<bool>("byFocusLeaving");
    QTest::newRow("released") << false;
    QTest::newRow("focus taken away before the release") << true;
}

void TarvelinWindowTest::aHeldKeyAnnouncesTheReadingOnceWhenLetGo()
{
    QFETCH(bool, byFocusLeaving);
    QScrollBar* bar = slider();
    bar->setFocus();
    // Events are built by hand because the auto-repeat flag matters. sendEvent() delivers at once
    // without running the event loop, so nothing that the window puts off until later can happen
    // between two calls.
    const auto send = [bar](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(bar, &event);
    };
    send(QEvent::KeyPress, false);
    // The first press made the value 1, and each repeat adds one, so the value equals the loop
    // variable. The picture's description follows every step: at 2 it tells of 2 and 98 percent.
    for (int repeat = 2; repeat <= 4; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
        QCOMPARE(picture()->accessibleDescription(),
            QStringLiteral("%1 процента изо-октан и %2 процента нормален хептан.").arg(repeat).arg(100 - repeat));
    }
    // A plain release between repeats, as a screen reader's key handling
    // makes them, is no let-go while the next press follows at once.
    send(QEvent::KeyRelease, false);
    // The fifth press in all, which is where the 5 and 95:5 below come from. The slider's own
    // description must still be empty, as the key counts as held.
    send(QEvent::KeyPress, false);
    QCOMPARE(bar->accessibleDescription(), QString());
    if (byFocusLeaving) {
        // Losing the focus ends the hold straight away: the description is there on the next line,
        // without waiting and without a key release.
        control<QPlainTextEdit>("Text1(0)")->setFocus();
        QCOMPARE(bar->accessibleDescription(), QStringLiteral("Октаново число 5. Нормален хептан : изо-октан = 95:5."));
    } else {
        QSignalSpy announced(window_->findChild<Announcer*>(), &Announcer::announced);
        send(QEvent::KeyRelease, false);
        // After a release the announcement comes with a delay, so the test has to let the event
        // loop run. The spy counts from the end of the hold and expects just one.
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toString(),
            QStringLiteral("Октаново число 5. Нормален хептан : изо-октан = 95:5."));
        // Not the focused slider's description yet, or it would be said twice.
        QCOMPARE(bar->accessibleDescription(), QString());
        // Once the slider has lost the focus, its description may carry the reading.
        control<QPlainTextEdit>("Text1(0)")->setFocus();
        QCOMPARE(bar->accessibleDescription(), QStringLiteral("Октаново число 5. Нормален хептан : изо-октан = 95:5."));
    }
    verifyDisplayFor(5);
}

void TarvelinWindowTest::barSplitsInProportionToTheValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("isoColumns"); // drawing-area columns in the iso-octane colour
    QTest::newRow("0: all heptane") << 0 << 0;
    // The columns are written out, not computed, so they check the arithmetic independently: 43 /
    // 15 = 2, 1517 / 15 = 101, 2167 / 15 = 144. At 99 it is 4291 / 15 = 286, more than the 285
    // there are, so the bar is already full.
    QTest::newRow("1: split at 43 twips") << 1 << 2;
    QTest::newRow("35: split at 1517 twips") << 35 << 101;
    QTest::newRow("50: split at 2167 twips") << 50 << 144;
    QTest::newRow("99: split beyond the drawing area") << 99 << kDrawingWidth;
    QTest::newRow("100: all iso-octane") << 100 << kDrawingWidth;
}

void TarvelinWindowTest::barSplitsInProportionToTheValue()
{
    QFETCH(int, value);
    QFETCH(int, isoColumns);
    slider()->setValue(value);
    // Compares every pixel, where verifyDisplayFor() probes a few in one row. Both sides are
    // brought to the same format, since the grabbed one depends on the platform.
    QImage expected(kDrawingWidth, kDrawingHeight, QImage::Format_RGB32);
    expected.fill(kHeptane);
    for (int x = 0; x < isoColumns; ++x)
        for (int y = 0; y < kDrawingHeight; ++y)
            expected.setPixel(x, y, kIsoOctane.rgb());
    QCOMPARE(drawingArea(picture()).convertToFormat(QImage::Format_RGB32), expected);
}

void TarvelinWindowTest::barSurvivesBeingHiddenAndShownAgain()
{
    slider()->setValue(35);
    const QImage before = drawingArea(picture());
    window_->hide();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(drawingArea(picture()), before);
    verifyDisplayFor(35);
}

void TarvelinWindowTest::tabCyclesTextSliderAndPicture()
{
    // Focus starts in the explanation, so the fourth entry proves that the cycle closes. Tab must
    // also leave the text box instead of being taken as input there. The way back starts from the
    // slider, where this list ends.
    const QStringList forward{"HScroll1", "Picture1", "Text1(0)", "HScroll1"};
    for (const QString& name : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    const QStringList backward{"Text1(0)", "Picture1", "HScroll1", "Text1(0)"};
    for (const QString& name : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void TarvelinWindowTest::sliderMarksItsThumbOnlyWhileFocused()
{
    QScrollBar* bar = slider();
    const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    // Two pixels inside the thumb's left edge at half height, where the focus mark is painted. The
    // value stays 0 throughout, so the thumb and this point do not move between the two pictures.
    const QPoint edge(thumb.left() + 2, thumb.center().y());
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    QVERIFY(!bar->hasFocus());
    QVERIFY(QColor(bar->grab().toImage().pixel(edge)) != highlight);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(bar->hasFocus());
    QCOMPARE(QColor(bar->grab().toImage().pixel(edge)), highlight);
}

void TarvelinWindowTest::captionsTextAndFocusMarksReadInEveryPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("Fusion's light palette") << QApplication::style()->standardPalette();
    QTest::newRow("a dark palette") << darkPalette();
    QTest::newRow("an inverse high-contrast palette") << inverseHighContrastPalette();
    QPalette lost = QApplication::style()->standardPalette();
    // About a tenth darker than a button, so a mark in this colour would hardly show on the thumb;
    // the slider has to find a better one for this palette.
    lost.setColor(QPalette::Highlight, lost.color(QPalette::Button).darker(110));
    QTest::newRow("a highlight lost on the thumb") << lost;
}

// A theme's palette must not take the design's colours away, nor put its
// text colour on the design's back colours.
void TarvelinWindowTest::captionsTextAndFocusMarksReadInEveryPalette()
{
    QFETCH(QPalette, palette);
    // init() has already built a window under the old palette. It is dropped first, so that the
    // new one is constructed and loaded with the row's palette in force.
    cleanup();
    QApplication::setPalette(palette);
    // The guard also runs when a check fails and leaves the function early, so the palette does
    // not leak into later tests.
    const auto restore = qScopeGuard([] { QApplication::setPalette(QApplication::style()->standardPalette()); });
    init();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Moving the slider is needed for the contrast checks too: after loading, the ratio label is
    // empty, and a label without text could not reach the limit.
    for (int i = 0; i < 35; ++i)
        QTest::keyClick(slider(), Qt::Key_Right);
    verifyDisplayFor(35);

    for (const char* name : {"Label1(0)", "Label1(1)", "Label1(2)", "Label2(0)", "Label2(1)"}) {
        QLabel* caption = label(name);
        // Measured against the label's own back colour, which comes from the design; the
        // explanation below is measured against the theme's base colour.
        const double contrast = strongestContrast(
            caption->grab().toImage(), caption->palette().color(QPalette::Window));
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(contrast)));
    }
    auto* text = control<QPlainTextEdit>("Text1(0)");
    const double textContrast = strongestContrast(text->viewport()->grab().toImage(), palette.color(QPalette::Base));
    QVERIFY2(textContrast >= 4.5, qPrintable(QStringLiteral("the explanation: %1:1").arg(textContrast)));

    // The slider with focus and the picture without it are recorded first, because the next Tab
    // swaps the two states. The same thumb pixel is then compared with and without the mark.
    const QRect thumb = scrollBarPart(slider(), QStyle::SC_ScrollBarSlider);
    const QPoint markOnThumb(thumb.left() + 2, thumb.center().y());
    const QColor marked(slider()->grab().toImage().pixel(markOnThumb));
    const QImage framed = picture()->grab().toImage();
    QTest::keyClick(slider(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picture());
    const QColor unmarked(slider()->grab().toImage().pixel(markOnThumb));
    const double markContrast = contrastRatio(marked, unmarked);
    QVERIFY2(markContrast >= 3, qPrintable(QStringLiteral("the slider's mark: %1:1").arg(markContrast)));

    // The picture's mark is its frame; the bar inside stays as it was.
    const QImage focused = picture()->grab().toImage();
    QCOMPARE(drawingArea(picture()), framed.copy(kBorder, kBorder, kDrawingWidth, kDrawingHeight));
    // The top strip of the frame, as high as the frame is thick. It has to change with the focus
    // and also stand out from the window's colour around it.
    const QImage frameRow = focused.copy(0, 0, focused.width(), kBorder);
    QVERIFY(frameRow != framed.copy(0, 0, framed.width(), kBorder));
    QVERIFY(strongestContrast(frameRow, toQColor(TarvelinDesign.backColour)) >= 3);
}

void TarvelinWindowTest::sliderMarkedOpaquePaintsEveryPixel_data()
{
    // At 0 the thumb leaves no track on its left, at 100 none on its right, and at 50 there is
    // some on both sides, so the rows cover each way the bar is divided.
    QTest::addColumn<int>("value");
    QTest::newRow("at the start") << 0;
    QTest::newRow("in the middle") << 50;
    QTest::newRow("at the end") << 100;
}

// Nothing beneath an opaque widget is painted first: whatever the bar leaves
// unpainted would show what was there before.
void TarvelinWindowTest::sliderMarkedOpaquePaintsEveryPixel()
{
    QFETCH(int, value);
    QScrollBar* bar = slider();
    bar->setValue(value);
    QVERIFY(bar->testAttribute(Qt::WA_OpaquePaintEvent));
    // Magenta, a colour the bar has no use for, marks the pixels left untouched.
    const QRgb stale = qRgb(255, 0, 255);
    QImage image(bar->size(), QImage::Format_RGB32);
    image.fill(stale);
    // Only DrawChildren is passed. With the default flags render() would first fill the background
    // itself and hide the gaps this test looks for.
    bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(image.pixel(x, y) != stale, qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
    }
}

void TarvelinWindowTest::explanationIsReadOnly()
{
    auto* text = control<QPlainTextEdit>("Text1(0)");
    const QString before = text->toPlainText();
    // Gives Ctrl+V something to paste; with an empty clipboard that step would prove nothing.
    QApplication::clipboard()->setText(QStringLiteral("бензин"));
    QTest::keyClicks(text, QStringLiteral("abc"));
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text->toPlainText(), before);
}

void TarvelinWindowTest::explanationScrollsToItsLastLine()
{
    auto* text = control<QPlainTextEdit>("Text1(0)");
    QVERIFY(text->verticalScrollBar()->maximum() > 0);
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    // Where the bar then stands differs: Qt 6.8 stops a step short of the
    // maximum once the end is in view. What a reader needs is the end in view.
    QVERIFY(text->textCursor().atEnd());
    QVERIFY(text->viewport()->rect().contains(text->cursorRect()));
    QVERIFY(text->verticalScrollBar()->value() > 0);
    QString lastShown;
    // Searches upwards from the bottom edge for the first line with text, which passes over the
    // empty block after the final line break.
    for (int y = text->viewport()->height() - 1; y > 0 && lastShown.isEmpty(); --y)
        lastShown = text->cursorForPosition(QPoint(10, y)).block().text();
    QCOMPARE(lastShown, QStringLiteral("число чрез екстраполация."));
}

void TarvelinWindowTest::aFingerOnTheExplanationScrollsOrSelectsAsOnATouchScreen_data()
{
    // 200 ms beyond the platform's press-and-hold time, so that the hold is surely recognised.
    const int held = QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200;
    QTest::addColumn<int>("hold");   // ms before the finger moves
    QTest::addColumn<int>("travel"); // px up the text
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<bool>("opensMenu");
    QTest::newRow("a swipe scrolls and selects nothing") << 0 << 96 << true << false << false;
    QTest::newRow("a finger held still, then moved, selects") << held << 48 << false << true << false;
    QTest::newRow("a finger held still and lifted opens the menu") << held << 0 << false << false << true;
    QTest::newRow("a tap does neither") << 0 << 0 << false << false << false;
}

void TarvelinWindowTest::aFingerOnTheExplanationScrollsOrSelectsAsOnATouchScreen()
{
    QFETCH(int, hold);
    QFETCH(int, travel);
    QFETCH(bool, scrolls);
    QFETCH(bool, selects);
    QFETCH(bool, opensMenu);
    // Static, so that all rows share one device instead of registering another each time.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    auto* text = control<QPlainTextEdit>("Text1(0)");
    QWidget* viewport = text->viewport();
    // Starts near the bottom edge to leave room for the way up.
    QPoint finger(viewport->width() / 2, viewport->height() - 10);
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // press, moves and release arrive one by one.
    QTest::touchEvent(viewport, screen).press(0, finger);
    QTest::qWait(hold);
    for (int step = 0; step < 12 && travel > 0; ++step) {
        QTest::qWait(15);
        // Twelve moves of 8 px for the 96 px swipe and of 4 px for the 48 px one; a travel that is
        // no multiple of 12 would lose its remainder. The pauses between them give the movement a
        // plausible speed.
        finger.ry() -= travel / 12;
        QTest::touchEvent(viewport, screen).move(0, finger);
    }
    QTest::touchEvent(viewport, screen).release(0, finger);
    if (scrolls)
        QTRY_VERIFY(text->verticalScrollBar()->value() > 0);
    else
        QTest::qWait(300); // what a fling would take to show
    QCOMPARE(text->verticalScrollBar()->value() > 0, scrolls);
    QCOMPARE(text->textCursor().hasSelection(), selects);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu != nullptr, opensMenu);
    // An open menu would otherwise stay the active popup and be found by the next row.
    if (menu)
        menu->close();
}

void TarvelinWindowTest::onlyTheExplanationOpensAMenuAndItsTextsAreBulgarian_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("menu"); // the texts of its items; none: no menu
    QTest::newRow("the title label") << "Label1(0)" << QStringList{};
    QTest::newRow("the picture") << "Picture1" << QStringList{};
    QTest::newRow("the slider") << "HScroll1" << QStringList{};
    // Not an object name but a label the test below turns into the explanation's vertical scroll
    // bar.
    QTest::newRow("the explanation's scroll bar") << "Text1(0) scroll bar" << QStringList{};
    QTest::newRow("the explanation") << "Text1(0)" << QStringList{"&Копирай\tCtrl+C", "Избери &всичко\tCtrl+A"};
}

void TarvelinWindowTest::onlyTheExplanationOpensAMenuAndItsTextsAreBulgarian()
{
    QFETCH(QString, control);
    QFETCH(QStringList, menu);
    // The fetched variable hides the member template of the same name, hence this->. The event
    // goes to the viewport because that is the widget lying under the pointer in a scroll area.
    auto* text = this->control<QPlainTextEdit>("Text1(0)");
    QWidget* target = control == "Text1(0)" ? text->viewport()
        : control == "Text1(0) scroll bar"  ? text->verticalScrollBar()
                                            : window_->findChild<QWidget*>(control);
    QVERIFY(target);
    // A menu runs its own loop: read it from inside, then close it.
    QStringList shown;
    QTimer::singleShot(0, this, [&shown] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : popup->actions())
                if (!action->isSeparator())
                    shown << action->text();
            popup->close();
        }
    });
    const QPoint centre = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
    QApplication::sendEvent(target, &event);
    // When no menu opened, the timer has not fired yet. It fires here, finds no popup and leaves
    // the list empty, and it does so while the list it refers to still exists.
    QCoreApplication::processEvents();
    QCOMPARE(shown, menu);
}

void TarvelinWindowTest::aFingerNearASliderPartWorksItAsTheMouseDoes_data()
{
    // Where the finger goes down, from a part's middle, and whether it then
    // moves right to the value after; the value before and after.
    QTest::addColumn<int>("part");
    QTest::addColumn<QPoint>("fromMiddle");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // With whole-number division this is 8 + 8 + 1 = 17, the distance the two tests at the end use
    // as well.
    const int off = 8 + 17 / 2 + 1; // from a 17-px part's middle to 8 px past its edge
    QTest::newRow("on the right arrow") << int(QStyle::SC_ScrollBarAddLine) << QPoint() << false << 0 << 1;
    QTest::newRow("8 px above the right arrow")
        << int(QStyle::SC_ScrollBarAddLine) << QPoint(0, -off) << false << 0 << 1;
    QTest::newRow("8 px below the right arrow")
        << int(QStyle::SC_ScrollBarAddLine) << QPoint(0, off) << false << 0 << 1;
    QTest::newRow("8 px beside the right arrow")
        << int(QStyle::SC_ScrollBarAddLine) << QPoint(off, 0) << false << 0 << 1;
    // Starts at 50, because at 0 the left arrow could not lower the value.
    QTest::newRow("8 px above the left arrow")
        << int(QStyle::SC_ScrollBarSubLine) << QPoint(0, -off) << false << 50 << 49;
    QTest::newRow("8 px beside the left arrow")
        << int(QStyle::SC_ScrollBarSubLine) << QPoint(-off, 0) << false << 50 << 49;
    QTest::newRow("8 px above the track, right of the thumb")
        << int(QStyle::SC_ScrollBarAddPage) << QPoint(0, -off) << false << 0 << 1;
    QTest::newRow("8 px above the thumb, then moved, drags it")
        << int(QStyle::SC_ScrollBarSlider) << QPoint(0, -off) << true << 0 << 20;
    QTest::newRow("8 px below the thumb, then moved, drags it")
        << int(QStyle::SC_ScrollBarSlider) << QPoint(0, off) << true << 0 << 20;
    // At 40 px the finger is beyond the slider's reach, so the touch must change nothing and
    // announce nothing.
    QTest::newRow("on the bar's picture, well above, leaves it")
        << int(QStyle::SC_ScrollBarAddPage) << QPoint(0, -40) << false << 0 << 0;
}

// As the mouse: one change a tap, the display following on the release of
// a drag, and the reading said once; nothing reaches the controls beneath.
void TarvelinWindowTest::aFingerNearASliderPartWorksItAsTheMouseDoes()
{
    QFETCH(int, part);
    QFETCH(QPoint, fromMiddle);
    QFETCH(bool, moves);
    QFETCH(int, before);
    QFETCH(int, after);
    static QPointingDevice* const screen = QTest::createTouchDevice();
    auto* bar = slider();
    bar->setValue(before);
    // Attached after setValue(), so that the change to the starting value is not counted. The
    // part's position is likewise looked up afterwards, since the thumb depends on the value.
    QSignalSpy changed(bar, &QScrollBar::valueChanged);
    QSignalSpy announced(window_->findChild<Announcer*>(), &Announcer::announced);
    // Touches are sent to the window, not to the slider, because most of these points lie outside
    // the slider; the position is therefore in window coordinates.
    QPoint finger = bar->mapTo(window_.get(), scrollBarPart(bar, QStyle::SubControl(part)).center() + fromMiddle);
    const int span = scrollBarPart(bar, QStyle::SC_ScrollBarGroove).width()
        - scrollBarPart(bar, QStyle::SC_ScrollBarSlider).width();
    // The offset of a value from the left end equals the way to go only when the drag starts at 0,
    // as both drag rows do.
    const int travel = moves ? QStyle::sliderPositionFromValue(0, 100, after, span) : 0;
    QTest::touchEvent(window_.get(), screen).press(0, finger, window_.get());
    for (int step = 1; step <= 6 && moves; ++step) {
        // Takes the difference of two rounded positions, so the steps add up to exactly the
        // travel. For 50 px they are 8, 8, 9, 8, 8 and 9.
        finger.rx() += travel * step / 6 - travel * (step - 1) / 6;
        QTest::touchEvent(window_.get(), screen).move(0, finger, window_.get());
        QCOMPARE(changed.count(), 0);
    }
    QTest::touchEvent(window_.get(), screen).release(0, finger, window_.get());
    if (after == before) {
        // Nothing is expected, so there is nothing to wait for; the pause gives a late change or
        // announcement time to show up.
        QTest::qWait(200);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(announced.count(), 0);
        return;
    }
    // The announcement comes last, so waiting for it first means the change count and value below
    // are final.
    QTRY_COMPARE(announced.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(bar->value(), after);
    QCOMPARE(announced.first().first().toString(),
        QStringLiteral("Октаново число %1. Нормален хептан : изо-октан = %2:%1.").arg(after).arg(100 - after));
    verifyDisplayFor(after);
}

void TarvelinWindowTest::aFingerHeldOnAnArrowRepeatsAndSaysTheReadingOnceLifted()
{
    static QPointingDevice* const screen = QTest::createTouchDevice();
    auto* bar = slider();
    QSignalSpy announced(window_->findChild<Announcer*>(), &Announcer::announced);
    const QPoint above = scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center() - QPoint(0, 17);
    const QPoint finger = bar->mapTo(window_.get(), above);
    QTest::touchEvent(window_.get(), screen).press(0, finger, window_.get());
    // At least 3, not exactly, since further repeats may come between two looks at the value. The
    // reading must stay unsaid for as long as the finger is down.
    QTRY_VERIFY(bar->value() >= 3);
    QCOMPARE(announced.count(), 0);
    QTest::touchEvent(window_.get(), screen).release(0, finger, window_.get());
    QTRY_COMPARE(announced.count(), 1);
    const int reached = bar->value();
    // Long enough to show that the repeating ended with the lift and that no second announcement
    // follows.
    QTest::qWait(200);
    QCOMPARE(bar->value(), reached);
    QCOMPARE(announced.count(), 1);
    verifyDisplayFor(reached);
}

// The targets are a finger's: the mouse still has to hit the slider.
void TarvelinWindowTest::theMouseKeepsToTheSlidersOwnPixels()
{
    auto* bar = slider();
    QSignalSpy changed(bar, &QScrollBar::valueChanged);
    // The same spot that works for a finger in the row "8 px above the right arrow".
    const QPoint above = scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center() - QPoint(0, 17);
    QWidget* under = window_->childAt(bar->mapTo(window_.get(), above));
    QVERIFY(under != bar);
    // The click goes to the widget that really lies there; the point is converted through screen
    // coordinates, which both widgets share.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(bar->mapToGlobal(above)));
    QCOMPARE(changed.count(), 0);
}

// Supplies main() with a QApplication. The generated file below has to be included because the
// class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TarvelinWindowTest)
#include "tarvelin_window_test.moc"
