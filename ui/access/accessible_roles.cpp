/*
 * Gives chosen widgets a screen-reader role that their Qt class does not report. setAccessibleRole
 * stores the role as an int in a dynamic property and installs roleFactory once per process. When
 * Qt builds a widget's accessible interface, it asks the factory, which answers for any widget
 * carrying the property. The property must therefore be set before that first request.
 */
#include "ui/access/accessible_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char* const kRoleProperty = "rownaniaAccessibleRole";

// A chart or a notification is read as one whole: its parts (a chart
// view's viewport and hidden scroll bars) stay out of the tree.
class WholeWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant value = object->property(kRoleProperty);
    // Widgets without the property get nullptr, so Qt falls back to its other factories and
    // built-in interfaces.
    if (!value.isValid()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const auto role = static_cast<QAccessible::Role>(value.toInt());
    if (role == QAccessible::Chart || role == QAccessible::Notification) return new WholeWidget(widget, role);
    return new QAccessibleWidget(widget, role);
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    // The function-local static runs the lambda only on the first call, so later calls never
    // install the factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}
