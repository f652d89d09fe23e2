/*
 * Shows the publications of one type as rows and opens the web document of a tapped one. The type
 * has to be set before viewDidLoad runs, since the title and the first request both come from it.
 * First load, retry and refresh share loadPublications; a list that arrives, fresh or kept from an
 * earlier load, replaces m_publicationArray and the table's rows together, so a row number means
 * the same record in both.
 */
#include "PubliListViewController.h"

#include "helpers/ListLoad.h"
#include "helpers/Localization.h"
#include "helpers/ShownText.h"
#include "ui/BrowserViewController.h"
#include "ui/NavigationController.h"

using namespace Qt::StringLiterals;

namespace {

// A missing or non-web address becomes an empty QUrl, so the cover and link roles hand over a URL
// in either case; an unknown role gives an invalid QVariant.
QVariant rowData(const PublicationDetail &item, int role)
{
    switch (role) {
    case PubliListViewController::TitleRole:
        return ShownText::line(item.titulo.value_or(QString()));
    case PubliListViewController::CoverRole:
        // Only a cover from the web; without one the placeholder stays for good.
        return item.urlImagen ? BrowserViewController::webUrl(*item.urlImagen).value_or(QUrl()) : QUrl();
    case PubliListViewController::ButtonTitleRole:
        return localized(QT_TRANSLATE_NOOP("Quelvora", "Ir a la publicación"));
    case PubliListViewController::LinkRole:
        return item.urlPublicacion ? BrowserViewController::webUrl(*item.urlPublicacion).value_or(QUrl())
                                   : QUrl();
    default:
        return {};
    }
}

} // namespace

PubliListViewController::PubliListViewController(QObject *parent)
    : ViewController(u"PubliListPage"_s, parent),
      m_titleLabel(new Label(this)),
      m_publicationTableView(new RecordTableView<PublicationDetail>(
          {{TitleRole, "title"}, {CoverRole, "cover"}, {ButtonTitleRole, "buttonTitle"}, {LinkRole, "link"}},
          [](const PublicationDetail &item, int, int role) { return rowData(item, role); }, this)),
      m_notDataLabel(new Label(this)),
      m_listStatus(new ListStatus(this)),
      m_refreshControl(new RefreshControl(this))
{}

void PubliListViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_publicationTableView->setDelegate(this);
    m_publicationTableView->setEstimatedRowHeight(250);
    // The type's name as the previous screen showed it, not looked up.
    const QString name =
        ShownText::line(m_publication && m_publication->detalle ? *m_publication->detalle : QString());
    m_titleLabel->setText(name);
    setTitle(name);
    m_notDataLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "No hay publicaciones disponibles")));
    m_notDataLabel->setHidden(true);
    // Both controls are set up before the first load, because loadRecords tells them of its start
    // at once.
    setUpRefreshControl(m_refreshControl);
    setUpListStatus(m_listStatus, m_publicationTableView, m_notDataLabel, this,
                    &PubliListViewController::loadPublications);
    m_publicationArray.clear();
    loadPublications();
}

void PubliListViewController::back()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void PubliListViewController::refresh()
{
    if (m_refreshControl->beginRefreshing())
        loadPublications();
}

// An identifier of 7 gives itipoPublicacion = 7; a null type or one without an identifier gives an
// empty map, and the request then names no type.
QVariantMap PubliListViewController::typeParameters(const Publication *type)
{
    QVariantMap parameters;
    if (type && type->idTipoPublicacion)
        parameters.insert(u"itipoPublicacion"_s, *type->idTipoPublicacion);
    return parameters;
}

void PubliListViewController::loadPublications()
{
    // The callbacks work on the self they are handed instead of capturing this, as loadRecords
    // drops them once the screen is gone. Rows kept from an earlier load still end with
    // publicationsLoaded(false).
    loadRecords<PublicationDetail, PubliListViewController>(
        this, u"prl/publicaciones"_s, typeParameters(m_publication.get()),
        [](PubliListViewController *self, const RecordList<PublicationDetail> &list) {
            self->m_publicationArray = list;
            showLoadedRows(self->m_publicationTableView, self->m_notDataLabel, list);
        },
        [](PubliListViewController *self, bool succeeded) { emit self->publicationsLoaded(succeeded); },
        m_refreshControl, m_listStatus);
}

void PubliListViewController::tableViewDidSelectRow(TableView *tableView, int row)
{
    // Deselected before the checks, so a row without a document does not stay highlighted.
    tableView->deselectRow(row, true);
    if (row < 0 || row >= m_publicationArray.size())
        return;
    const PublicationDetail &item = *m_publicationArray.at(row);
    if (!item.urlPublicacion || item.urlPublicacion->isEmpty())
        return;
    // A document that is not on the web (file:, javascript:, a bare word) opens nothing.
    const auto url = BrowserViewController::webUrl(*item.urlPublicacion);
    if (!url)
        return;
    presentViewController(new BrowserViewController(*url), true);
}
