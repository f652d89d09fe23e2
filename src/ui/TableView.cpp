#include "TableView.h"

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

QVariant TableView::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case CellRole:
        return QVariant::fromValue(cellAt(index.row()));
    case ReuseIdentifierRole: {
        TableViewCell *cell = cellAt(index.row());
        return cell ? cell->reuseIdentifier() : QString();
    }
    case RowHeightRole:
        return m_delegate ? m_delegate->tableViewHeightForRow(const_cast<TableView *>(this), index.row())
                          : automaticDimension;
    default:
        return {};
    }
}

QHash<int, QByteArray> TableView::roleNames() const
{
    return {{CellRole, "cell"}, {ReuseIdentifierRole, "reuseIdentifier"}, {RowHeightRole, "rowHeight"}};
}

void TableView::registerCell(const QString &reuseIdentifier, CellFactory factory)
{
    m_factories.insert(reuseIdentifier, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCell(const QString &reuseIdentifier, int row)
{
    const auto factory = m_factories.constFind(reuseIdentifier);
    TableViewCell *cell =
        factory != m_factories.cend() ? (*factory)(this) : new TableViewCell(reuseIdentifier, this);
    Q_UNUSED(row)
    return cell;
}

TableViewCell *TableView::cellAt(int row) const
{
    if (row < 0 || row >= m_count || !m_dataSource)
        return nullptr;
    auto found = m_cells.find(row);
    if (found != m_cells.end() && found->second)
        return found->second;
    TableViewCell *cell = m_dataSource->tableViewCellForRow(const_cast<TableView *>(this), row);
    m_cells[row] = cell;
    return cell;
}

TableViewCell *TableView::cellForRow(int row) const
{
    const auto found = m_cells.find(row);
    return found != m_cells.end() ? found->second.data() : nullptr;
}

void TableView::reloadData()
{
    beginResetModel();
    for (auto &[row, cell] : m_cells) {
        if (cell)
            cell->deleteLater();
    }
    m_cells.clear();
    const int previous = m_count;
    m_count = m_dataSource ? qMax(0, m_dataSource->tableViewNumberOfRows(this)) : 0;
    endResetModel();
    if (previous != m_count)
        emit countChanged();
}

void TableView::reloadRows(const QList<int> &rows)
{
    for (int row : rows) {
        if (row < 0 || row >= m_count)
            continue;
        auto found = m_cells.find(row);
        if (found != m_cells.end()) {
            if (found->second)
                found->second->deleteLater();
            m_cells.erase(found);
        }
        emit dataChanged(index(row), index(row));
    }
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

void TableView::selectRow(int row)
{
    if (m_delegate && row >= 0 && row < m_count)
        m_delegate->tableViewDidSelectRow(this, row);
}
