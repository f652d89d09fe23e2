#include "AccessibleItem.h"

#include "ItemAccessibility.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace {

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Drawn somewhere: not in a pool, and not wholly outside what a scrolling or clipping item
// above it shows. Rows a list keeps made beyond its edges, under a bar, are not.
bool inView(const QQuickItem *item)
{
    const QRectF rect = sceneRect(item);
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (QQuickItemPrivate::get(up)->culled)
            return false;
        if (up != item && (up->clip() || up->inherits("QQuickFlickable")) && !rect.intersects(sceneRect(up)))
            return false;
    }
    return true;
}

class AppAccessibleItem final : public QAccessibleQuickItem
{
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!state.invisible && !inView(item()))
            state.invisible = true;
        // A field that takes no input for now (its screen loading) says so.
        if (!item()->isEnabled())
            state.disabled = true;
        if (const ItemAccessibility *extra = ItemAccessibility::of(item()); extra && extra->isFoldable()) {
            state.expandable = true;
            state.expanded = extra->isExpanded();
            state.collapsed = !state.expanded;
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description) {
            if (const ItemAccessibility *extra = ItemAccessibility::of(item());
                extra && !extra->description().isEmpty())
                return extra->description();
        }
        return QAccessibleQuickItem::text(kind);
    }
};

QAccessibleInterface *appItemFactory(const QString &, QObject *object)
{
    // As Qt Quick's own factory: an item that is part of the tree, and nothing else.
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    // Made once per item: from then on, tools that keep what they were told hear of the change.
    QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    });
    return new AppAccessibleItem(item);
}

} // namespace

namespace AccessibleItem {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(appItemFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace AccessibleItem
