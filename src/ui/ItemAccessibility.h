#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What assistive tools are told of an item beyond QML's Accessible (AccessibleItem says it):
// a row that folds and unfolds is expandable, then expanded or collapsed; a description that
// stands in place of the control's own (a text field's own is its placeholder).
//
//     ItemAccessibility.foldable: true
//     ItemAccessibility.expanded: row.unfolded
class ItemAccessibility : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ItemAccessibility is only an attached property")
    QML_ATTACHED(ItemAccessibility)
    Q_PROPERTY(bool foldable READ isFoldable WRITE setFoldable NOTIFY stateChanged)
    Q_PROPERTY(bool expanded READ isExpanded WRITE setExpanded NOTIFY stateChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)

public:
    explicit ItemAccessibility(QObject *item);

    static ItemAccessibility *qmlAttachedProperties(QObject *item);
    // The one attached to `item`, if it has one.
    static ItemAccessibility *of(const QObject *item);

    bool isFoldable() const { return m_foldable; }
    void setFoldable(bool foldable);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QString description() const { return m_description; }
    void setDescription(const QString &description);

signals:
    void stateChanged();
    void descriptionChanged();

private:
    void tellStateChanged();

    bool m_foldable = false;
    bool m_expanded = false;
    QString m_description;
};
