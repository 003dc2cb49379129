#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include <emscripten/val.h>

class QAccessibleEvent;
class QAccessibleInterface;

// A window in a browser's page stands in the page's accessibility tree as
// elements of its own, one for each control, kept in step with it: their
// names, values, descriptions and texts follow the controls', the browser's
// focus follows Qt's, and a screen reader's own change of a slider reaches
// the slider. Qt 6.8's page plugin gives the tree only the controls that
// changed or took the focus, names no form control and passes no text on.
// The elements lie where their controls are drawn, invisible, under the
// window's own element, so that the keys reach Qt as before; Qt's elements
// for the window are hidden from readers, its other windows' (a report)
// stay Qt's.
class PageReaders : public QObject {
public:
    // Under the window's element; Qt's key input (or null), hidden from
    // readers; the control the window's Tab starts from, where its focus
    // starts.
    PageReaders(QWidget& window, emscripten::val windowElement, emscripten::val keyInput, QWidget* firstTabStop);

    // The controls' places, in CSS pixels at the window's scale.
    void place(double scale);

    // A reader's own change of the slider mirrored at the index: its
    // increment and decrement actions, or a value set through the tree.
    void setValue(int index, double value);

    // Whether Tab (Shift+Tab where BACKWARDS) leaves the window, from its
    // last control (its first): then the browser's focus is on that
    // control's mirror, for the browser to move on from.
    bool tabLeaves(bool backwards);

    // The browser's Tab brought its focus to the mirror at the index from
    // outside the window: its control takes Qt's.
    void focusFromOutside(int index);

private:
    struct Mirror {
        QPointer<QObject> object;
        emscripten::val element;
        QString text; // a text box's, as last shown
    };

    void build(QAccessibleInterface* accessible, emscripten::val parent);
    emscripten::val elementFor(QAccessibleInterface* accessible, int index);
    void update(Mirror& mirror);
    void describe(emscripten::val element, QAccessibleInterface& accessible);
    void showText(Mirror& mirror, QAccessibleInterface& accessible);
    void placeOne(emscripten::val element, QAccessibleInterface& accessible) const;
    void followFocus(QObject* focused);
    QWidget* lastTabStop() const;
    void follow(QAccessibleEvent* event);
    static void onAccessibilityEvent(QAccessibleEvent* event);

    QWidget& window_;
    emscripten::val root_;
    std::vector<Mirror> mirrors_;
    double scale_ = 1;
    QPointer<QWidget> firstTabStop_;
};
