#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "ViewController.h"

// A list of screens for a QML Repeater, changed row by row so that the pages of the screens
// that stay are kept as they are.
class ViewControllerListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the window")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ControllerRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_controllers.size()); }
    ViewController *at(int row) const;
    QList<ViewController *> controllers() const;
    int indexOf(ViewController *controller) const;

    void append(ViewController *controller);
    // Removes rows from `row` to the end.
    void truncate(int row);

signals:
    void countChanged();

private:
    QList<QPointer<ViewController>> m_controllers;
};
