#pragma once

#include "SearchViewControllerDelegate.h"
#include "models/Search.h"
#include "network/APIError.h"
#include "ui/Label.h"
#include "ui/ListStatus.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/View.h"
#include "ui/ViewController.h"

#include <QList>
#include <QString>

#include <memory>

// The catalog picker: the communities, the provinces of one community or the sectors stored at
// start-up, narrowed by a search field as the user types. A tapped row goes back to the opener
// through its delegate, and the picker closes. The opener sets the kind of list and the delegate
// before pushing it; the list is built once, when the picker loads. A catalog that was never
// stored (a first start without network) is asked for then, since without it the contact form
// cannot be sent at all; it is stored and listed when it comes.
class SearchViewController : public ViewController, public TableViewDelegate, public SearchBarDelegate
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(TableView *itemsTableView READ itemsTableView CONSTANT)
    Q_PROPERTY(SearchBar *searchBar READ searchBar CONSTANT)
    Q_PROPERTY(View *notDataView READ notDataView CONSTANT)
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(Label *notResultLabel READ notResultLabel CONSTANT)
    Q_PROPERTY(ListStatus *listStatus READ listStatus CONSTANT)

public:
    static constexpr qreal kRowHeight = 60;
    // What a row gives its delegate.
    enum Role { NameRole = Qt::UserRole + 1, RowHeightRole };
    Q_ENUM(Role)

    explicit SearchViewController(QObject *parent = nullptr);

    RecordTableView<Search> *itemsTableView() const { return m_itemsTableView; }
    SearchBar *searchBar() const { return m_searchBar; }
    View *notDataView() const { return m_notDataView; }
    Label *titleLabel() const { return m_titleLabel; }
    Label *notResultLabel() const { return m_notResultLabel; }
    ListStatus *listStatus() const { return m_listStatus; }

    // "comunidad", "provincia" or "sector"; any other kind lists nothing.
    void setType(const QString &kind) { type = kind; }
    // For "provincia": the community whose provinces are listed.
    void setIdType(qint64 idType) { id_type = idType; }
    // For "comunidad": whether the list starts with the row for every community.
    void setIsAll(bool all) { isAll = all; }
    // Not owned; the opener sits below the picker on the stack, so it outlives it.
    void setDelegate(SearchViewControllerDelegate *receiver) { delegate = receiver; }

    // The back button: closes without a choice.
    Q_INVOKABLE void back();

    qreal tableViewHeightForRow(TableView *tableView, int row) override;
    void tableViewDidSelectRow(TableView *tableView, int row) override;

    void searchBarTextDidBeginEditing(SearchBar *bar) override;
    void searchBarTextDidEndEditing(SearchBar *bar) override;
    void searchBarTextDidChange(SearchBar *bar, const QString &text) override;
    void searchBarSearchButtonClicked(SearchBar *bar) override;
    void searchBarCancelButtonClicked(SearchBar *bar) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void loadItems();
    // Asks the service for this picker's catalog; the rows are built again when it is stored.
    void fetchCatalog();
    void catalogAnswered(bool stored, const std::optional<APIError> &error);
    // `foldedName`: the name's search form when the caller has it already.
    void appendRow(const std::optional<qint64> &id, const std::optional<QString> &name,
                   const QString &foldedName = QString());
    void showRows(const QList<std::shared_ptr<Search>> &rows);
    bool isOnScreenTop() const;
    void close();

    RecordTableView<Search> *m_itemsTableView;
    SearchBar *m_searchBar;
    View *m_notDataView;
    Label *m_titleLabel;
    Label *m_notResultLabel;
    ListStatus *m_listStatus;
    // This picker asked the service for its catalog already: an empty answer is not asked again.
    bool m_catalogAsked = false;

    QString type;
    qint64 id_type = 0;
    bool isAll = true;
    SearchViewControllerDelegate *delegate = nullptr;
    // Every row, the catch-all row first, and the rows the table shows (all of them, or the
    // ones the search kept, in the same order). They share the row objects.
    QList<std::shared_ptr<Search>> itemsArray;
    // Each row's name in its search form, made once per list so a keystroke only compares.
    QStringList itemsSearchForms;
    QList<std::shared_ptr<Search>> itemsFilterArray;
};
