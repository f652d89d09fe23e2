#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TableView;

// What the table does with the user's taps, and how tall rows are.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableViewDidSelectRow(TableView *tableView, int row)
    {
        Q_UNUSED(tableView)
        Q_UNUSED(row)
    }
    // TableView::automaticDimension lets the row take the height of its content.
    virtual qreal tableViewHeightForRow(TableView *tableView, int row);
};

// A single-section list of rows for a QML ListView: what the page needs of any screen's list
// (its count, its insets, the taps on its rows, the scroll and deselect requests). The rows
// themselves are RecordTableView's, below.
class TableView : public QAbstractListModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TableOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(qreal estimatedRowHeight READ estimatedRowHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal contentInsetTop READ contentInsetTop NOTIFY layoutChanged)
    Q_PROPERTY(bool dismissesKeyboardOnDrag READ dismissesKeyboardOnDrag NOTIFY layoutChanged)
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY hiddenChanged)

public:
    static constexpr qreal automaticDimension = -1;

    explicit TableView(QObject *parent = nullptr);
    ~TableView() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }

    // The rows the model has now; countChanged follows every insertion, removal and reset.
    int count() const { return rowCount(); }

    void deselectRow(int row, bool animated);
    // Scrolls so that `row` is at the top of the list.
    void scrollToRow(int row, bool animated);

    qreal estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(qreal height);
    qreal contentInsetTop() const { return m_contentInsetTop; }
    void setContentInsetTop(qreal inset);
    bool dismissesKeyboardOnDrag() const { return m_dismissesKeyboardOnDrag; }
    void setDismissesKeyboardOnDrag(bool dismisses);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    // The page reports a tap on a row.
    Q_INVOKABLE void selectRow(int row);

protected:
    // Turns the rows with `from` keys into the rows with `to` keys, in place, by removing and
    // inserting runs of rows (never a reset while both keep one order), first row to last:
    // `remove(row, count)` and `insert(row, first in to, count)` change the subclass's rows
    // between the model's notifications. False, with nothing changed, when the two orders differ.
    bool changeRows(const QList<const void *> &from, const QList<const void *> &to,
                    const std::function<void(int row, int count)> &remove,
                    const std::function<void(int row, int first, int count)> &insert);

signals:
    void countChanged();
    void layoutChanged();
    void hiddenChanged();
    void scrollToRowRequested(int row, bool animated);
    void rowDeselected(int row, bool animated);

private:
    TableViewDelegate *m_delegate = nullptr;
    qreal m_estimatedRowHeight = 44;
    qreal m_contentInsetTop = 0;
    bool m_dismissesKeyboardOnDrag = false;
    bool m_hidden = false;
};

// A table of records: each row one record, each role a value the screen reads from it. A load
// replaces the rows (one reset); a search or a filter keeps the records that stay and removes and
// inserts the others, so the list keeps its place and its delegates; a record that changed is
// one row's dataChanged.
template<typename Record>
class RecordTableView : public TableView
{
public:
    using Rows = QList<std::shared_ptr<Record>>;
    // A role's value for a record; `row` is where it shows.
    using Data = std::function<QVariant(const Record &record, int row, int role)>;

    RecordTableView(QHash<int, QByteArray> roles, Data data, QObject *parent = nullptr)
        : TableView(parent),
          m_roles(std::move(roles)),
          m_data(std::move(data))
    {}

    const Rows &rows() const { return m_rows; }

    // A load: these rows from now on.
    void resetRows(const Rows &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    // A filter over the same records: the rows that stay keep their place.
    void showRows(const Rows &rows)
    {
        QList<const void *> from, to;
        from.reserve(m_rows.size());
        to.reserve(rows.size());
        for (const auto &record : std::as_const(m_rows))
            from.append(record.get());
        for (const auto &record : rows)
            to.append(record.get());
        // While the runs change, the model is the rows walked past, already in their new order,
        // followed by the old rows not reached yet; a run then costs its own rows, never a shift
        // of every row after it (thousands of runs over a long list would otherwise move the
        // whole list thousands of times).
        const auto walkTo = [this](int row) {
            if (!m_walk)
                m_walk.emplace(Walk{{}, std::exchange(m_rows, {}), 0});
            while (m_walk->placed.size() < row)
                m_walk->placed.append(m_walk->old.at(m_walk->rest++));
        };
        const bool changed = changeRows(
            from, to,
            [this, &walkTo](int row, int count) {
                walkTo(row);
                m_walk->rest += count;
            },
            [this, &walkTo, &rows](int row, int first, int count) {
                walkTo(row);
                m_walk->placed.append(rows.mid(first, count));
            });
        if (m_walk) {
            Walk walk = std::move(*m_walk);
            m_walk.reset();
            walk.placed.append(walk.old.mid(walk.rest));
            m_rows = std::move(walk.placed);
        }
        if (!changed)
            resetRows(rows);
    }

    // The record of `row` changed: that row is drawn again, nothing else.
    void recordChanged(int row)
    {
        if (row >= 0 && row < m_rows.size())
            emit dataChanged(index(row), index(row));
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        return int(m_walk ? m_walk->placed.size() + m_walk->old.size() - m_walk->rest : m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return m_data(*recordAt(index.row()), index.row(), role);
    }
    QHash<int, QByteArray> roleNames() const override { return m_roles; }

private:
    // The rows while showRows changes them: see there.
    struct Walk
    {
        Rows placed;
        Rows old;
        qsizetype rest = 0;
    };

    const std::shared_ptr<Record> &recordAt(int row) const
    {
        if (!m_walk)
            return m_rows.at(row);
        return row < m_walk->placed.size() ? m_walk->placed.at(row)
                                           : m_walk->old.at(m_walk->rest + row - m_walk->placed.size());
    }

    QHash<int, QByteArray> m_roles;
    Data m_data;
    Rows m_rows;
    std::optional<Walk> m_walk;
};
