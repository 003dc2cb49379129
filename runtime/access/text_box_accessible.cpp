/*
 * Answers questions about a plain text edit and carries out edits for assistive technology,
 * working on the widget's live document and keeping no copy of the text. Offsets are document
 * positions; cursorAt and cursorSelecting clamp them, so their callers can pass on what they are
 * given. Words, lines and other units get their bounds from unitAt, and unit turns those into the
 * string and both out parameters. Deleting and inserting both end in replaceText, which leaves a
 * read-only box alone. Character rectangles are worked out in the viewport's coordinates and
 * converted to the screen's last.
 */
#include "text_box_accessible.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextCursor>

TextBoxAccessible::TextBoxAccessible(QPlainTextEdit* edit) : ScreenAccessible(edit, QAccessible::EditableText)
{
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each interface is a separate base with its own address, so the cast must come before the
    // pointer turns into void.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return ScreenAccessible::interface_cast(type);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = ScreenAccessible::state();
    state.multiLine = true;
    state.selectableText = true;
    state.readOnly = edit()->isReadOnly();
    state.editable = !edit()->isReadOnly();
    return state;
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return edit()->toPlainText();
    return ScreenAccessible::text(t);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const QTextCursor cursor = edit()->textCursor();
    // An index other than 0, or no selection, reports the empty range 0 to 0.
    const bool has = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = has ? cursor.selectionStart() : 0;
    *endOffset = has ? cursor.selectionEnd() : 0;
}

int TextBoxAccessible::selectionCount() const
{
    return edit()->textCursor().hasSelection() ? 1 : 0;
}

// One selection at most, as a text box has.
void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = edit()->textCursor();
    cursor.clearSelection();
    // textCursor() returned a copy, so clearing it shows only once it is set back.
    edit()->setTextCursor(cursor);
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    edit()->setTextCursor(cursorSelecting(startOffset, endOffset));
}

int TextBoxAccessible::cursorPosition() const
{
    return edit()->textCursor().position();
}

void TextBoxAccessible::setCursorPosition(int position)
{
    // The new cursor has no anchor apart from its position, so this also drops a selection.
    edit()->setTextCursor(cursorAt(position));
}

// A document's positions count a line break as one, as its plain text does.
QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString all = edit()->toPlainText();
    const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    // A negative end means the rest of the text, and an end before the start gives an empty
    // string. In "abc", 1 to -1 is "bc" and 2 to 1 is empty.
    const int end = endOffset < 0 ? static_cast<int>(all.size())
                                  : std::clamp(endOffset, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
}

// The units before and after are the nearest ones with text of their own
// that end where the one at the offset starts, or start where it ends: the
// space at a line's wrap lies in neither line. At the text's ends the unit
// at the offset stands in for them.
QString TextBoxAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    const std::pair<int, int> at = unitAt(offset, boundaryType);
    // Steps back one position at a time and skips empty units. With paragraphs in "ab\n\ncd" and
    // offset 5, the unit is 4 to 6; position 3 is an empty paragraph, and position 2 yields 0 to
    // 2, "ab".
    for (int position = at.first - 1; position >= 0; --position) {
        if (const auto before = unitAt(position, boundaryType);
            before.second <= at.first && before.first < before.second)
            return unit(before, startOffset, endOffset);
    }
    return unit(at, startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    const std::pair<int, int> at = unitAt(offset, boundaryType);
    for (int position = at.second; position < characterCount(); ++position) {
        // The position at a unit's end can still belong to that unit, so the start is checked too.
        // In the same text from offset 1, position 2 gives 0 to 2 again and is passed over, 3 is
        // empty, and 4 gives "cd".
        if (const auto after = unitAt(position, boundaryType); after.first >= at.second && after.first < after.second)
            return unit(after, startOffset, endOffset);
    }
    return unit(at, startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    return unit(unitAt(offset, boundaryType), startOffset, endOffset);
}

int TextBoxAccessible::characterCount() const
{
    // Counts UTF-16 units, as cursor positions do, so a character outside the basic plane counts
    // as two.
    return static_cast<int>(edit()->toPlainText().size());
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    // The offset just past the last character is a valid caret position but has no character, so
    // no rectangle.
    if (offset < 0 || offset >= characterCount())
        return {};
    return toAccessibleScreen(*edit()->viewport(), characterRectInViewport(offset));
}

// The character under the point, not the caret position nearest to it.
int TextBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    const QWidget& viewport = *edit()->viewport();
    const QPoint inViewport = fromAccessibleScreen(viewport, point);
    if (!viewport.rect().contains(inViewport))
        return -1;
    // This finds a gap between characters, not a character. If character 4 covers x 40 to 49, a
    // point at 47 is nearest to gap 5, so the character before the gap is tried first. At gap 0
    // there is none before.
    const int nearest = edit()->cursorForPosition(inViewport).position();
    if (nearest > 0 && characterRectInViewport(nearest - 1).contains(inViewport))
        return nearest - 1;
    return nearest;
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The ends are swapped on purpose: the anchor goes to the end and the caret to the start, so
    // it is the start that ensureCursorVisible brings into view. The substring stays selected and
    // replaces any earlier selection.
    setSelection(0, endIndex, startIndex);
    edit()->ensureCursorVisible();
}

// The text has one look throughout: no attributes of its own.
QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const bool inside = offset >= 0 && offset < characterCount();
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? characterCount() : -1;
    return {};
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    // Inserting an empty text over a selection just removes what was selected.
    replaceText(startOffset, endOffset, {});
}

void TextBoxAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

// Assistive technology edits no more than the keyboard may.
void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (edit()->isReadOnly())
        return;
    // The cursor is a temporary one on the document, so the edit does not first replace the user's
    // selection. insertText deletes the selected range; with equal offsets there is none and the
    // text is only added.
    cursorSelecting(startOffset, endOffset).insertText(text);
}

QPlainTextEdit* TextBoxAccessible::edit() const
{
    return static_cast<QPlainTextEdit*>(object());
}

QRect TextBoxAccessible::characterRectInViewport(int offset) const
{
    const QRect caret = edit()->cursorRect(cursorAt(offset));
    const int width = edit()->fontMetrics().horizontalAdvance(text(offset, offset + 1));
    // At least one pixel wide, since a character without an advance would otherwise give an empty
    // rectangle that contains no point.
    return {caret.topLeft(), QSize(std::max(width, 1), caret.height())};
}

QTextCursor TextBoxAccessible::cursorAt(int offset) const
{
    QTextCursor cursor(edit()->document());
    // setPosition ignores a position outside the document and would leave the cursor at 0, hence
    // the clamp.
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    return cursor;
}

// From the start, where its anchor stays, to the end.
QTextCursor TextBoxAccessible::cursorSelecting(int startOffset, int endOffset) const
{
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    return cursor;
}

std::pair<int, int> TextBoxAccessible::unitAt(int offset, QAccessible::TextBoundaryType boundaryType) const
{
    // Without a boundary the unit is the whole text, whatever the offset.
    if (boundaryType == QAccessible::NoBoundary)
        return {0, characterCount()};
    const auto [start, end] = QAccessible::qAccessibleTextBoundaryHelper(cursorAt(offset), boundaryType);
    return {start, end};
}

QString TextBoxAccessible::unit(std::pair<int, int> bounds, int* startOffset, int* endOffset) const
{
    *startOffset = bounds.first;
    *endOffset = bounds.second;
    return text(bounds.first, bounds.second);
}
