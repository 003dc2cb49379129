#pragma once

#include <QWidget>

// Has screen readers say a text at once, whichever control has the focus.
// Qt 6.8 has an event for it; before that, Qt's AT-SPI bridge sends changed
// names and descriptions without their text, so the announcer is a
// notification that shows itself anew with the text as its name, which
// screen readers read out as they do a desktop notification. It paints
// nothing and never takes the focus.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);

signals:
    void announced(const QString& text);
};
