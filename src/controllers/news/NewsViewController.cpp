/*
 * Lists the news for the framing saved in the preferences and opens a tapped item in the browser.
 * Appearances, the refreshNews notice and the user's own refresh all end in loadNews, which builds
 * its query from framingParameters. The answer replaces m_newArray and the table's rows in one
 * step, and rowData turns a record into the value of each role. A tap looks its row up in
 * m_newArray, so array and table must hold the same records in the same order. m_isDetail carries
 * the news of an opened browser over to the next appearance.
 */
#include "NewsViewController.h"

#include "DateUtil.h"
#include "helpers/Colors.h"
#include "helpers/ListLoad.h"
#include "helpers/Localization.h"
#include "helpers/PreferenceKeys.h"
#include "helpers/ShownText.h"
#include "platform/AppSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferenceStore.h"
#include "ui/BrowserViewController.h"

namespace {

// A field the record lacks becomes a shown fallback, such as empty text or an empty address. Only
// a role outside the enum yields an invalid QVariant.
QVariant rowData(const New &item, int role)
{
    switch (role) {
    case NewsViewController::TitleRole:
        return ShownText::line(Text::orEmpty(item.titulo));
    case NewsViewController::SummaryRole:
        return ShownText::passage(Text::orEmpty(item.detalle));
    case NewsViewController::DateRole:
        return item.fechaPublicacion ? DateUtil::convertDate(*item.fechaPublicacion) : QString();
    case NewsViewController::SourceRole:
        // Without a source the label keeps the bare word, as it stands, whatever the language.
        return item.fuente ? ShownText::line(localized(QT_TRANSLATE_NOOP("Quelvora", "fuente:"))
                                             + QLatin1Char(' ') + item.fuente->toString())
                           : QStringLiteral("fuente:");
    // An absent address and one that webUrl turns down both end as an empty QUrl, so the row has a
    // single "no picture" case to handle.
    case NewsViewController::PictureRole:
        return item.urlImagen ? BrowserViewController::webUrl(*item.urlImagen).value_or(QUrl()) : QUrl();
    case NewsViewController::LinkRole:
        return item.urlNoticia ? BrowserViewController::webUrl(*item.urlNoticia).value_or(QUrl()) : QUrl();
    default:
        return {};
    }
}

} // namespace

// The names beside the roles are what QML reads from a row, so renaming one here means changing
// the row's QML with it.
NewsViewController::NewsViewController(QObject *parent)
    : ViewController(QStringLiteral("NewsPage"), parent),
      m_newsTableView(new RecordTableView<New>(
          {{TitleRole, "title"},
           {SummaryRole, "summary"},
           {DateRole, "date"},
           {SourceRole, "source"},
           {PictureRole, "picture"},
           {LinkRole, "link"}},
          [](const New &item, int, int role) { return rowData(item, role); }, this)),
      m_notDataLabel(new Label(this)),
      m_framingLabel(new Label(this)),
      m_filterButton(new Button(this)),
      m_refreshControl(new RefreshControl(this)),
      m_listStatus(new ListStatus(this))
{
    setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Noticias")));
    m_filterButton->setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Ajustes noticias")));
    navigationItem()->setRightButton(m_filterButton,
                                     QUrl(QStringLiteral("qrc:/Quelvora/assets/icons/filter.svg")));
    connect(m_filterButton, &Button::tapped, this, &NewsViewController::filter);
}

void NewsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_newsTableView->setDelegate(this);
    m_newsTableView->setContentInsetTop(10);
    m_newsTableView->setEstimatedRowHeight(250);
    NotificationCenter::defaultCenter().addObserver(this, Notices::refreshNews, [this] { refreshNews(); });
    m_notDataLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "No hay noticias disponibles")));
    m_notDataLabel->setHidden(true);
    // The framing line is written here and in refreshNews, not on each appearance. Code that saves
    // another framing must post the notice for the line to follow.
    m_framingLabel->setText(framingText());
    setUpRefreshControl(m_refreshControl);
    setUpListStatus(m_listStatus, m_newsTableView, m_notDataLabel, this, &NewsViewController::loadNews);
}

void NewsViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The flag serves one appearance: a tap sets it, the return from the browser clears it and
    // keeps the rows, and the appearance after that loads again.
    if (m_isDetail) {
        m_isDetail = false;
        return;
    }
    // Array and table are emptied together. Until the answer comes, a tap on any row index then
    // fails the bounds check in tableViewDidSelectRow instead of opening an old item.
    m_newArray.clear();
    m_newsTableView->resetRows({});
    loadNews();
}

void NewsViewController::refreshNews()
{
    // The header line changes at once, while the rows stay until the new list arrives. Both this
    // text and the query read the same saved ids.
    m_framingLabel->setText(framingText());
    loadNews();
}

void NewsViewController::refresh()
{
    if (m_refreshControl->beginRefreshing())
        loadNews();
}

void NewsViewController::filter()
{
    performSegue(QStringLiteral("Filter"), this);
}

QVariantMap NewsViewController::framingParameters()
{
    const PreferenceStore &store = PreferenceStore::standard();
    const QString comunidad = store.stringForKey(PreferenceKeys::idComunidad).value_or(QString());
    const QString provincia = store.stringForKey(PreferenceKeys::idProvincia).value_or(QString());
    const QString sector = store.stringForKey(PreferenceKeys::idSector).value_or(QString());
    // A key never saved and one saved as empty text both mean no limit at that level. With
    // community "13", no province and sector "4", the query holds icomu=13 and the sector's key
    // with 4, and no iprov.
    QVariantMap parameters;
    if (!comunidad.isEmpty())
        parameters.insert(QStringLiteral("icomu"), comunidad);
    if (!provincia.isEmpty())
        parameters.insert(QStringLiteral("iprov"), provincia);
    if (!sector.isEmpty())
        parameters.insert(AppSettings::current().sectorQueryKey, sector);
    return parameters;
}

QString NewsViewController::framingText()
{
    const PreferenceStore &store = PreferenceStore::standard();
    QStringList names;
    // A level left open may keep the name chosen before (the framing screen empties the
    // province's id when the community changes, not its name): the header names what the news
    // request asks for, the levels whose id is set.
    const std::pair<QString, QString> levels[] = {
        {PreferenceKeys::idComunidad, PreferenceKeys::nombreComunidad},
        {PreferenceKeys::idProvincia, PreferenceKeys::nombreProvincia},
        {PreferenceKeys::idSector, PreferenceKeys::nombreSector}};
    // With ids "13", "" and "4" and the names "Madrid", "Toledo" and "Salud", the line reads
    // "Madrid · Salud": the province is skipped by its id, although its name is still saved.
    for (const auto &[idKey, nameKey] : levels) {
        if (store.stringForKey(idKey).value_or(QString()).isEmpty())
            continue;
        const QString name = store.stringForKey(nameKey).value_or(QString()).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    if (names.isEmpty())
        return localized(QT_TRANSLATE_NOOP("Quelvora", "Todas las noticias"));
    // The names come from the service: bounded like any of its texts on one line.
    return ShownText::line(names.join(QStringLiteral(" · ")));
}

void NewsViewController::loadNews()
{
    // The callbacks use the controller they are handed as self and capture nothing. The success
    // callback stores the list before it shows the rows, so a tap on a new row finds its record.
    loadRecords<New, NewsViewController>(
        this, QStringLiteral("prl/noticias"), framingParameters(),
        [](NewsViewController *self, const RecordList<New> &list) {
            self->m_newArray = list;
            showLoadedRows(self->m_newsTableView, self->m_notDataLabel, list);
        },
        [](NewsViewController *self, bool succeeded) { emit self->newsLoaded(succeeded); }, m_refreshControl,
        m_listStatus);
}

void NewsViewController::tableViewDidSelectRow(TableView *tableView, int row)
{
    tableView->deselectRow(row, true);
    if (row < 0 || row >= m_newArray.size())
        return;
    const New &item = *m_newArray.at(row);
    if (!item.urlNoticia || item.urlNoticia->isEmpty())
        return;
    // A page that is not on the web opens nothing, and the next appearance reloads as usual.
    const auto url = BrowserViewController::webUrl(*item.urlNoticia);
    if (!url)
        return;
    // Set after the last early return, since a tap that opens nothing must not cost the next
    // appearance its load.
    m_isDetail = true;
    presentViewController(new BrowserViewController(*url), true);
}
