#pragma once

#include "TableViewCell.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>

class TableView;

// What the table shows: how many rows, and the cell of a row.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int tableViewNumberOfRows(TableView *tableView) = 0;
    // Called when the page needs row `row`; take the cell from dequeueReusableCell().
    virtual TableViewCell *tableViewCellForRow(TableView *tableView, int row) = 0;
};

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

// A single-section list of rows for a QML ListView. The rows' cells are asked of the data source
// when the page first shows them and kept until the next reloadData(), as a list of the
// platform keeps its visible cells.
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
    enum Role { CellRole = Qt::UserRole + 1, ReuseIdentifierRole, RowHeightRole };

    explicit TableView(QObject *parent = nullptr);
    ~TableView() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }

    using CellFactory = std::function<TableViewCell *(QObject *parent)>;
    void registerCell(const QString &reuseIdentifier, CellFactory factory);
    // A fresh cell of the registered kind for `row`, owned by the table.
    TableViewCell *dequeueReusableCell(const QString &reuseIdentifier, int row);

    // Asks the data source again for the number of rows; every cell is made anew when shown.
    void reloadData();
    // Makes the cells of these rows anew.
    void reloadRows(const QList<int> &rows);
    int count() const { return m_count; }
    // The cell shown for a row, if the page has asked for it since the last reload.
    TableViewCell *cellForRow(int row) const;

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

signals:
    void countChanged();
    void layoutChanged();
    void hiddenChanged();
    void scrollToRowRequested(int row, bool animated);
    void rowDeselected(int row, bool animated);

private:
    TableViewCell *cellAt(int row) const;

    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    QHash<QString, CellFactory> m_factories;
    mutable std::map<int, QPointer<TableViewCell>> m_cells;
    int m_count = 0;
    qreal m_estimatedRowHeight = 44;
    qreal m_contentInsetTop = 0;
    bool m_dismissesKeyboardOnDrag = false;
    bool m_hidden = false;
};
