#include "announcer.h"

#include <QAccessible>

#include "accessible_role.h"

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    installAccessibleRole<Announcer, QAccessible::Notification>();
#endif
    setFixedSize(0, 0);
}

void Announcer::announce(const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(parentWidget(), text);
    QAccessible::updateAccessibility(&event);
#else
    setAccessibleName(text);
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
    emit announced(text);
}
