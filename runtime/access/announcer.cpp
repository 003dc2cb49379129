/*
 * Passes a text to assistive technology through the web page if that takes it, otherwise through a
 * Qt accessibility event, and emits announced in either case.
 */
#include "announcer.h"

#include <QAccessible>

#include "accessible_role.h"
#include "platform.h"

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    installAccessibleRole<Announcer, QAccessible::Notification>();
#endif
    setFixedSize(0, 0);
}

void Announcer::announce(const QString& text)
{
    // In a page Qt passes no announcement on; the page's live region says it.
    if (AnnounceInPage(text)) {
        emit announced(text);
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(parentWidget(), text);
    QAccessible::updateAccessibility(&event);
#else
    // The name is set before the event, so a reader that responds to it finds the new text.
    setAccessibleName(text);
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
    emit announced(text);
}
