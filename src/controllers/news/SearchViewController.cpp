/*
 * Lists one stored catalog, chosen by type, narrows it as the user types and hands the tapped row
 * to the delegate. loadItems builds itemsArray and, in step with it, itemsSearchForms;
 * itemsFilterArray holds the rows on show, which is what a tap is looked up in. When the stored
 * catalog is empty, loadItems starts fetchCatalog, and a stored answer comes back through
 * catalogAnswered into loadItems. The kind, the community id and isAll are read while the list is
 * built, so they must be set before the view loads.
 */
#include "SearchViewController.h"

#include "StoredCatalog.h"
#include "helpers/CatalogRequest.h"
#include "helpers/ListLoad.h"
#include "helpers/Localization.h"
#include "helpers/PreferenceKeys.h"
#include "helpers/ShownText.h"
#include "helpers/TextSearch.h"
#include "models/Comunidad.h"
#include "models/Provincia.h"
#include "models/Sector.h"
#include "ui/NavigationController.h"

#include <QPointer>

// The row lambda reads m_itemsTableView through this, so it may only run once the table's
// constructor has returned and the member is set. The height role goes through
// tableViewHeightForRow, which keeps one source for the row height.
SearchViewController::SearchViewController(QObject *parent)
    : ViewController(QStringLiteral("SearchPage"), parent),
      m_itemsTableView(new RecordTableView<Search>(
          {{NameRole, "name"}, {RowHeightRole, "rowHeight"}},
          [this](const Search &item, int row, int role) -> QVariant {
              if (role == NameRole)
                  return ShownText::line(item.row_name.value_or(QString()));
              if (role == RowHeightRole)
                  return tableViewHeightForRow(m_itemsTableView, row);
              return {};
          },
          this)),
      m_searchBar(new SearchBar(this)),
      m_notDataView(new View(this)),
      m_titleLabel(new Label(this)),
      m_notResultLabel(new Label(this)),
      m_listStatus(new ListStatus(this))
{}

void SearchViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_itemsTableView->setDelegate(this);
    m_searchBar->setDelegate(this);

    QString title;
    if (type == u"comunidad")
        title = localized(QT_TRANSLATE_NOOP("Quelvora", "Comunidades"));
    else if (type == u"provincia")
        title = localized(QT_TRANSLATE_NOOP("Quelvora", "Provincias"));
    else if (type == u"sector")
        title = localized(QT_TRANSLATE_NOOP("Quelvora", "Sectores"));
    // The title stays null for a kind that matches none of the three, and both titles are then
    // left untouched.
    if (!title.isNull()) {
        m_titleLabel->setText(title);
        setTitle(title);
    }

    m_notResultLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Ningún Resultado")));
    m_itemsTableView->setEstimatedRowHeight(kRowHeight);
    m_itemsTableView->setDismissesKeyboardOnDrag(true);
    m_searchBar->setText(QString());
    m_searchBar->setPlaceholder(localized(QT_TRANSLATE_NOOP("Quelvora", "Buscar")));
    m_notDataView->setHidden(true);
    // Set up ahead of loadItems, which reports its own rows to the status and may start a fetch
    // that uses it.
    setUpListStatus(m_listStatus, m_itemsTableView, nullptr, this, &SearchViewController::fetchCatalog);

    loadItems();
}

void SearchViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    m_searchBar->becomeFirstResponder();
}

void SearchViewController::loadItems()
{
    // This runs again after a fetch, so the lists are emptied first; otherwise the catch-all row
    // would appear twice.
    itemsArray.clear();
    itemsSearchForms.clear();
    itemsFilterArray.clear();

    // Rows made here and not read from a catalog. The status is told their number, so a province
    // list with nothing stored reports 1 own row and not a loaded list.
    int catchAllRows = 0;
    // The catch-all row carries id 0, and that 0 is what the delegate receives when it is chosen.
    const auto catchAll = [this, &catchAllRows](const char *key) {
        appendRow(0, localized(key));
        ++catchAllRows;
    };
    bool catalogMissing = false;
    // The records of a stored catalog that `keep` keeps, in the catalog's order.
    const auto appendCatalog =
        [this, &catalogMissing]<typename R>(const QString &key, std::optional<qint64> R::*id,
                                            std::optional<QString> R::*name, const auto &keep) {
            const StoredCatalog<R> &catalog = storedCatalog<R>(key, name);
            // Judged on the whole catalog, before `keep` filters it. A community without provinces
            // therefore gives a short list and no request.
            catalogMissing = catalog.records.isEmpty();
            for (qsizetype i = 0; i < catalog.records.size(); ++i) {
                const R &record = *catalog.records.at(i);
                if (keep(record))
                    appendRow(record.*id, record.*name, catalog.foldedNames.at(i));
            }
        };
    const auto all = [](const auto &) { return true; };
    if (type == u"comunidad") {
        if (isAll)
            catchAll(QT_TRANSLATE_NOOP("Quelvora", "*** Todas las comunidades ***"));
        appendCatalog(PreferenceKeys::comunidad, &Comunidad::idComunidad, &Comunidad::comunidad, all);
    } else if (type == u"provincia") {
        catchAll(QT_TRANSLATE_NOOP("Quelvora", "*** Todas las provincias ***"));
        appendCatalog(PreferenceKeys::provincia, &Provincia::id_Provincia, &Provincia::provincia,
                      [this](const Provincia &provincia) { return provincia.id_Comunidad == id_type; });
    } else if (type == u"sector") {
        catchAll(QT_TRANSLATE_NOOP("Quelvora", "*** Todos los sectores ***"));
        appendCatalog(PreferenceKeys::sector, &Sector::idSector, &Sector::sector, all);
    }

    // A new list: one reset.
    itemsFilterArray = itemsArray;
    m_itemsTableView->resetRows(itemsArray);
    m_listStatus->setOwnRows(catchAllRows);
    // Without the flag, a stored but empty answer would loop: catalogAnswered calls loadItems,
    // which would find the catalog empty and fetch again.
    if (catalogMissing && !m_catalogAsked)
        fetchCatalog();
}

// The list status is handed this method too, and that route does not test m_catalogAsked, so a
// later attempt can still go out after the automatic one.
void SearchViewController::fetchCatalog()
{
    m_catalogAsked = true;
    m_listStatus->loadStarted();
    const ProgressOverlay::Ticket box =
        ProgressOverlay::shared().show(localized(QT_TRANSLATE_NOOP("Quelvora", "Cargando")), this);
    // The picker may be closed while the request is out. The answer then finds a null pointer and
    // touches no member, but it still hides the progress box, whose ticket is captured by value.
    QPointer<SearchViewController> self(this);
    const APIManager::Request request =
        requestCatalog(type, [self, box](bool stored, const std::optional<APIError> &error) {
            ProgressOverlay::shared().hide(box);
            if (self)
                self->catalogAnswered(stored, error);
        });
    // The cancel action needs the request and the request's callback needs the ticket, hence the
    // order: show the box, send, then attach the cancel.
    ProgressOverlay::shared().setCancel(box, [request] { request.cancel(); });
}

void SearchViewController::catalogAnswered(bool stored, const std::optional<APIError> &error)
{
    // A failure leaves the rows as they are, so a catch-all row already listed can still be
    // chosen.
    if (!stored) {
        // A reply that came but was no list says as much as a server error.
        m_listStatus->loadFailed(loadFailureReason(error));
        return;
    }
    m_listStatus->loadSucceeded();
    loadItems();
    // What was typed meanwhile still narrows the list.
    if (!m_searchBar->text().isEmpty())
        searchBarTextDidChange(m_searchBar, m_searchBar->text());
}

void SearchViewController::appendRow(const std::optional<qint64> &id, const std::optional<QString> &name,
                                     const QString &foldedName)
{
    // A row the user could not read, or whose choice would hand back nothing, is left out.
    if (!id || !name)
        return;
    auto row = Search::make();
    row->row_id = id;
    row->row_name = name;
    itemsArray.append(row);
    // Both lists grow in the same call, which keeps index i on the same row in each. A null form
    // means the caller had none, as with the catch-all rows, and the name is folded here.
    itemsSearchForms.append(foldedName.isNull() ? SearchQuery::fold(*name) : foldedName);
}

void SearchViewController::showRows(const QList<std::shared_ptr<Search>> &rows)
{
    // A search keeps the rows that stay and their place.
    itemsFilterArray = rows;
    m_itemsTableView->showRows(rows);
}

void SearchViewController::back()
{
    close();
}

// A picker that is no longer the top of its stack is on its way out: a second tap that lands
// during the pop must neither hand back another choice nor take the opener off as well.
bool SearchViewController::isOnScreenTop() const
{
    // Once popped, the picker has no navigation controller at all.
    const NavigationController *navigation = navigationController();
    return navigation && navigation->topViewController() == this;
}

void SearchViewController::close()
{
    NavigationController *navigation = navigationController();
    if (navigation && isOnScreenTop())
        navigation->popViewController(true);
}

qreal SearchViewController::tableViewHeightForRow(TableView *, int)
{
    return kRowHeight;
}

void SearchViewController::tableViewDidSelectRow(TableView *tableView, int row)
{
    tableView->deselectRow(row, true);
    // The index is checked against the rows on show, not the full list, because a search makes
    // them fewer.
    if (row < 0 || row >= itemsFilterArray.size() || !isOnScreenTop())
        return;
    // The row as shown, so a choice made during a search is the row the user tapped.
    const std::shared_ptr<Search> chosen = itemsFilterArray.at(row);
    // The delegate hears of the choice before the picker is popped. The local shared pointer keeps
    // the row alive through the call, whatever happens to the lists meanwhile.
    if (delegate)
        delegate->didSelectItem(type, chosen->row_id.value_or(0), chosen->row_name.value_or(QString()));
    close();
}

void SearchViewController::searchBarTextDidBeginEditing(SearchBar *bar)
{
    bar->setShowsCancelButton(false);
}

void SearchViewController::searchBarTextDidEndEditing(SearchBar *bar)
{
    bar->setShowsCancelButton(false);
}

void SearchViewController::searchBarTextDidChange(SearchBar *, const QString &text)
{
    if (text.isEmpty()) {
        showRows(itemsArray);
        m_notDataView->setHidden(true);
        return;
    }
    // Always from the full list: deleting a character must bring back rows an earlier, longer
    // query had dropped.
    const SearchQuery query(text);
    QList<std::shared_ptr<Search>> kept;
    // The form at i decides and the row at i is kept. If only the third of three rows matches,
    // kept holds that one object and the table shows it as row 0. Catch-all rows are matched like
    // the others.
    for (qsizetype i = 0; i < itemsArray.size(); ++i) {
        if (query.matchesFolded(itemsSearchForms.at(i)))
            kept.append(itemsArray.at(i));
    }
    // The "no result" view belongs to a search that kept nothing; clearing the field or cancelling
    // hides it again.
    m_notDataView->setHidden(!kept.isEmpty());
    showRows(kept);
}

void SearchViewController::searchBarSearchButtonClicked(SearchBar *bar)
{
    bar->resignFirstResponder();
}

void SearchViewController::searchBarCancelButtonClicked(SearchBar *bar)
{
    bar->setText(QString());
    bar->resignFirstResponder();
    m_notDataView->setHidden(true);
    // The full list is put back here directly, so cancelling does not depend on setText reporting
    // the emptied field.
    showRows(itemsArray);
}
