#include "Accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

constexpr const char* RoleProperty = "gabletonAccessibleRole";

// Qt's accessibility cache owns what a factory makes.
QAccessibleInterface* InterfaceWithRole(const QString&, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    widget.setProperty(RoleProperty, static_cast<int>(role));
}

void UseAccessibleRoles()
{
    QAccessible::installFactory(InterfaceWithRole);
}

namespace {

// Shown anew for each announcement, a moment after the words were given: once the burst of
// events a press or a visit makes is over, for Orca drops events when flooded. Words given
// meanwhile are told as one.
class TAnnouncement final : public QWidget
{
public:
    explicit TAnnouncement(QWidget& window) : QWidget(&window)
    {
        setObjectName(QLatin1String(Name));
        setFixedSize(0, 0);
        setFocusPolicy(Qt::NoFocus);
        SetAccessibleRole(*this, QAccessible::Notification);
        Later.setSingleShot(true);
        Later.setInterval(150);
        connect(&Later, &QTimer::timeout, this, [this] {
            hide();
            setAccessibleName(std::exchange(Pending, QString()));
            show();
        });
    }
    void Tell(const QString& words)
    {
        Pending += (Pending.isEmpty() ? QString() : QStringLiteral(" ")) + words;
        Later.start();
    }

    static constexpr const char* Name = "gableton-announcement";

private:
    QString Pending;
    QTimer Later;
};

} // namespace

void Announce(QWidget& window, const QString& words)
{
    if (words.isEmpty() || !QAccessible::isActive())
        return;
    QWidget& top = *window.window();
    auto* notice = top.findChild<TAnnouncement*>(QLatin1String(TAnnouncement::Name),
                                                 Qt::FindDirectChildrenOnly);
    if (notice == nullptr)
        notice = new TAnnouncement(top); // the window owns it
    notice->Tell(words);
}
