#pragma once

#include <QTranslator>

// Gives the toolkit's own menu and button texts in Bulgarian, from the
// program's table rather than from translation files that a machine may lack.
class ToolkitTranslator final : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(
        const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};
