/*
 * Stores the extra facts about a QML item that AccessibleItem reads back through of(). A setter
 * stores the new value first, then emits for QML, then sends an accessibility event, so a tool
 * that asks again on the event gets the new value.
 */
#include "ItemAccessibility.h"

#include "AccessibleItem.h"

#include <QAccessible>
#include <QtQml/qqml.h>

ItemAccessibility::ItemAccessibility(QObject *item) : QObject(item)
{
    AccessibleItem::install();
}

ItemAccessibility *ItemAccessibility::qmlAttachedProperties(QObject *item)
{
    return new ItemAccessibility(item);
}

ItemAccessibility *ItemAccessibility::of(const QObject *item)
{
    // The false stops the lookup from creating an attached object: an item without one gives null.
    return qobject_cast<ItemAccessibility *>(qmlAttachedPropertiesObject<ItemAccessibility>(item, false));
}

void ItemAccessibility::setFoldable(bool foldable)
{
    if (m_foldable == foldable)
        return;
    m_foldable = foldable;
    emit stateChanged();
    tellStateChanged();
}

void ItemAccessibility::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    emit stateChanged();
    tellStateChanged();
}

void ItemAccessibility::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(parent(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// A screen reader on the row hears it open or close.
void ItemAccessibility::tellStateChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // These flags mark which states may have changed, not their new values; both setters send all
    // three.
    changed.expandable = true;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(parent(), changed);
    QAccessible::updateAccessibility(&event);
}
