/*
 * Keeps an ordered list of screens as weak pointers, growing it by one row at the end or cutting
 * off its tail, with the matching begin and end calls around each change. A screen deleted
 * elsewhere keeps its row, which then reads as null, so row numbers hold until truncate() removes
 * them.
 */
#include "ViewControllerListModel.h"

#include "ViewController.h"

int ViewControllerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_controllers.size());
}

QVariant ViewControllerListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != ControllerRole)
        return {};
    return QVariant::fromValue(m_controllers.at(index.row()).data());
}

QHash<int, QByteArray> ViewControllerListModel::roleNames() const
{
    return {{ControllerRole, "controller"}};
}

ViewController *ViewControllerListModel::at(int row) const
{
    return row >= 0 && row < m_controllers.size() ? m_controllers.at(row).data() : nullptr;
}

// Leaves out deleted screens, so the result can be shorter than count() and its positions need not
// match the rows.
QList<ViewController *> ViewControllerListModel::controllers() const
{
    QList<ViewController *> list;
    for (const auto &controller : m_controllers) {
        if (controller)
            list.append(controller);
    }
    return list;
}

// Returns the first match, or -1. A null argument matches the row of a deleted screen.
int ViewControllerListModel::indexOf(ViewController *controller) const
{
    for (qsizetype i = 0; i < m_controllers.size(); ++i) {
        if (m_controllers.at(i) == controller)
            return int(i);
    }
    return -1;
}

void ViewControllerListModel::append(ViewController *controller)
{
    const int row = int(m_controllers.size());
    beginInsertRows(QModelIndex(), row, row);
    m_controllers.append(controller);
    endInsertRows();
    emit countChanged();
}

void ViewControllerListModel::truncate(int row)
{
    if (row < 0 || row >= m_controllers.size())
        return;
    // The last row is inclusive: with 4 rows, truncate(1) announces rows 1 to 3 and leaves one.
    beginRemoveRows(QModelIndex(), row, int(m_controllers.size()) - 1);
    m_controllers.resize(row);
    endRemoveRows();
    emit countChanged();
}
