/*
 * The part of a list model that does not depend on the row type: display settings, requests to the
 * page as signals, taps passed to the delegate, and the planning of row changes. It has no rows
 * itself; a subclass supplies them by overriding rowCount() and data(), and count() follows that
 * override.
 */
#include "TableView.h"

#include <QSet>

qreal TableViewDelegate::tableViewHeightForRow(TableView *, int)
{
    return TableView::automaticDimension;
}

TableView::TableView(QObject *parent) : QAbstractListModel(parent)
{
    // Qt emits these three after the model has changed, so a listener to countChanged reads the
    // new count.
    connect(this, &QAbstractItemModel::rowsInserted, this, &TableView::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &TableView::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &TableView::countChanged);
}

TableView::~TableView() = default;

int TableView::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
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
    if (row >= 0 && row < count())
        emit scrollToRowRequested(row, animated);
}

void TableView::setEstimatedRowHeight(qreal height)
{
    m_estimatedRowHeight = height;
    // This is the signal TableView declares, which hides QAbstractItemModel's layoutChanged of the
    // same name.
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

bool TableView::changeRows(const QList<const void *> &from, const QList<const void *> &to,
                           const std::function<void(int row, int count)> &remove,
                           const std::function<void(int row, int first, int count)> &insert)
{
    // Hash sets keep each membership test cheap, so the walk takes time in proportion to the two
    // lists together.
    const QSet<const void *> kept(to.cbegin(), to.cend());
    const QSet<const void *> had(from.cbegin(), from.cend());
    // One walk over both, in their one order: a run of `from` not in `to` goes, a run of `to`
    // not in `from` comes, and the rest meet in turn. `row` is where the walk stands in the
    // model as the earlier steps leave it. The steps are planned first, so a refusal changes
    // nothing.
    struct Step
    {
        bool inserts;
        int row;
        int first;
        int count;
    };
    QList<Step> steps;
    qsizetype i = 0;
    qsizetype j = 0;
    int row = 0;
    const auto run = [](const QList<const void *> &keys, qsizetype start, const QSet<const void *> &other) {
        qsizetype end = start;
        while (end < keys.size() && !other.contains(keys.at(end)))
            ++end;
        return int(end - start);
    };
    while (i < from.size() || j < to.size()) {
        if (i < from.size() && j < to.size() && from.at(i) == to.at(j)) {
            ++i;
            ++j;
            ++row;
        } else if (i < from.size() && !kept.contains(from.at(i))) {
            const int count = run(from, i, kept);
            // `row` stays put, because the rows after a removed run move up into its place. From A
            // B C to A C D, B goes at row 1, C meets at row 1, and D comes in at row 2.
            steps.append({false, row, int(i), count});
            i += count;
        } else if (j < to.size() && !had.contains(to.at(j))) {
            const int count = run(to, j, had);
            steps.append({true, row, int(j), count});
            row += count;
            j += count;
        } else {
            // Both lists still hold the key at hand, but not at the same point: from A B to B A
            // stops here at once, and so does a key repeated more often in one list than in the
            // other.
            return false;
        }
    }
    // The steps must run in the order planned, since each row number counts on the earlier steps
    // being done.
    for (const Step &step : std::as_const(steps)) {
        if (step.inserts) {
            // Qt takes the last row inclusively, hence the minus one; a run holds at least one
            // row. The callback must change the rows between the begin and end calls.
            beginInsertRows(QModelIndex(), step.row, step.row + step.count - 1);
            insert(step.row, step.first, step.count);
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), step.row, step.row + step.count - 1);
            remove(step.row, step.count);
            endRemoveRows();
        }
    }
    return true;
}

void TableView::selectRow(int row)
{
    if (m_delegate && row >= 0 && row < count())
        m_delegate->tableViewDidSelectRow(this, row);
}
