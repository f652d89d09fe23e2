#include "TableView.h"

#include <QSet>

qreal TableViewDelegate::tableViewHeightForRow(TableView *, int)
{
    return TableView::automaticDimension;
}

TableView::TableView(QObject *parent) : QAbstractListModel(parent) {}

TableView::~TableView() = default;

int TableView::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant TableView::data(const QModelIndex &, int) const
{
    return {};
}

void TableView::deselectRow(int row, bool animated)
{
    emit rowDeselected(row, animated);
}

void TableView::scrollToRow(int row, bool animated)
{
    if (row >= 0 && row < m_count)
        emit scrollToRowRequested(row, animated);
}

void TableView::setEstimatedRowHeight(qreal height)
{
    m_estimatedRowHeight = height;
    emit layoutChanged();
}

void TableView::setContentInsetTop(qreal inset)
{
    m_contentInsetTop = inset;
    emit layoutChanged();
}

void TableView::setDismissesKeyboardOnDrag(bool dismisses)
{
    m_dismissesKeyboardOnDrag = dismisses;
    emit layoutChanged();
}

void TableView::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    emit hiddenChanged();
}

void TableView::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    emit countChanged();
}

bool TableView::changeRows(const QList<const void *> &from, const QList<const void *> &to,
                           const std::function<void(int row)> &remove,
                           const std::function<void(int row, int index)> &insert)
{
    const QSet<const void *> kept(to.cbegin(), to.cend());
    const QSet<const void *> had(from.cbegin(), from.cend());
    // Both in one order: a row of `from` not in `to` goes, a row of `to` not in `from` comes,
    // and the rest meet in turn. Checked first, so a refusal changes nothing.
    {
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < from.size() || j < to.size()) {
            if (i < from.size() && j < to.size() && from.at(i) == to.at(j)) {
                ++i;
                ++j;
            } else if (i < from.size() && !kept.contains(from.at(i))) {
                ++i;
            } else if (j < to.size() && !had.contains(to.at(j))) {
                ++j;
            } else {
                return false;
            }
        }
    }
    // The rows before `row` are already `to`'s first ones; runs of removals and of insertions
    // go as one notification each.
    qsizetype i = 0;
    qsizetype j = 0;
    int row = 0;
    while (i < from.size() || j < to.size()) {
        if (i < from.size() && j < to.size() && from.at(i) == to.at(j)) {
            ++i;
            ++j;
            ++row;
            continue;
        }
        if (i < from.size() && !kept.contains(from.at(i))) {
            qsizetype end = i;
            while (end < from.size() && !kept.contains(from.at(end)))
                ++end;
            const int count = int(end - i);
            beginRemoveRows(QModelIndex(), row, row + count - 1);
            for (int k = 0; k < count; ++k)
                remove(row);
            endRemoveRows();
            i = end;
            continue;
        }
        qsizetype end = j;
        while (end < to.size() && !had.contains(to.at(end)))
            ++end;
        const int count = int(end - j);
        beginInsertRows(QModelIndex(), row, row + count - 1);
        for (int k = 0; k < count; ++k)
            insert(row + k, int(j + k));
        endInsertRows();
        row += count;
        j = end;
    }
    return true;
}

void TableView::selectRow(int row)
{
    if (m_delegate && row >= 0 && row < m_count)
        m_delegate->tableViewDidSelectRow(this, row);
}
