/*
 * Keeps a widget's role in a dynamic property, from which the installed factory builds the
 * interface Qt asks for.
 */
#include "Accessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* RoleProperty = "gabletonAccessibleRole";

// Qt's accessibility cache owns what a factory makes.
QAccessibleInterface* InterfaceWithRole(const QString&, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    // Null passes the widget on, so one given no role keeps Qt's own.
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

// Call before Qt first asks for the widget's interface: the cached one keeps its role.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    widget.setProperty(RoleProperty, static_cast<int>(role));
}

void UseAccessibleRoles()
{
    QAccessible::installFactory(InterfaceWithRole);
}
