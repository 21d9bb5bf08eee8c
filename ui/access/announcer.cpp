#include "ui/access/announcer.h"

#include "ui/access/accessible_roles.h"

Announcer::Announcer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("Announcer"));
    setAccessibleRole(this, QAccessible::Notification);
    setAccessibleName(QString::fromUtf8("Wynik obliczeń"));
    // One pixel in the corner that paints nothing and takes no click: the
    // window looks and behaves as without it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& text) {
    if (text.isEmpty()) return;
    last_ = text;
    hide();
    setAccessibleName(text);
    show();
}
