#include "NewsViewController.h"

#include "DateUtil.h"
#include "NewDateCell.h"
#include "helpers/Colors.h"
#include "helpers/ListLoad.h"
#include "helpers/Localization.h"
#include "helpers/PreferenceKeys.h"
#include "helpers/ShownText.h"
#include "platform/AppSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferenceStore.h"
#include "ui/BrowserViewController.h"

NewsViewController::NewsViewController(QObject *parent)
    : ViewController(QStringLiteral("NewsPage"), parent),
      m_newsTableView(new TableView(this)),
      m_notDataLabel(new Label(this)),
      m_filterButton(new Button(this)),
      m_refreshControl(new RefreshControl(this))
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
    m_newsTableView->setDataSource(this);
    m_newsTableView->setDelegate(this);
    m_newsTableView->setContentInsetTop(10);
    m_newsTableView->setEstimatedRowHeight(250);
    m_newsTableView->registerCell(NewDateCell::kReuseIdentifier,
                                  [](QObject *parent) { return new NewDateCell(parent); });
    NotificationCenter::defaultCenter().addObserver(this, Notices::refreshNews, [this] { refreshNews(); });
    m_notDataLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "No hay noticias disponibles")));
    m_notDataLabel->setHidden(true);
    setUpRefreshControl(m_refreshControl);
}

void NewsViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (m_isDetail) {
        m_isDetail = false;
        return;
    }
    m_newArray.clear();
    m_newsTableView->reloadData();
    loadNews();
}

void NewsViewController::refreshNews()
{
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
    QVariantMap parameters;
    if (!comunidad.isEmpty())
        parameters.insert(QStringLiteral("icomu"), comunidad);
    if (!provincia.isEmpty())
        parameters.insert(QStringLiteral("iprov"), provincia);
    if (!sector.isEmpty())
        parameters.insert(AppSettings::current().sectorQueryKey, sector);
    return parameters;
}

void NewsViewController::loadNews()
{
    loadRecords<New, NewsViewController>(
        this, QStringLiteral("prl/noticias"), framingParameters(),
        [](NewsViewController *self, const RecordList<New> &list) {
            self->m_newArray = list;
            showLoadedRows(self->m_newsTableView, self->m_notDataLabel, list.isEmpty());
            emit self->newsLoaded(true);
        },
        [](NewsViewController *self) { emit self->newsLoaded(false); }, m_refreshControl);
}

int NewsViewController::tableViewNumberOfRows(TableView *)
{
    return int(m_newArray.size());
}

TableViewCell *NewsViewController::tableViewCellForRow(TableView *tableView, int row)
{
    auto *cell =
        static_cast<NewDateCell *>(tableView->dequeueReusableCell(NewDateCell::kReuseIdentifier, row));
    cell->setSelectionStyle(TableViewCell::SelectionStyleNone);
    const New &item = *m_newArray.at(row);

    cell->titleLabel()->setText(ShownText::line(item.titulo.value_or(QString())));
    cell->descLabel()->setText(ShownText::passage(item.detalle.value_or(QString())));
    cell->dateLabel()->setText(item.fechaPublicacion ? DateUtil::convertDate(*item.fechaPublicacion)
                                                     : QString());
    // Without a source the label keeps the bare word, as it stands, whatever the language.
    cell->sourceLabel()->setText(item.fuente
                                     ? ShownText::line(localized(QT_TRANSLATE_NOOP("Quelvora", "fuente:"))
                                                       + QLatin1Char(' ') + *item.fuente)
                                     : QStringLiteral("fuente:"));

    ImageView *photo = cell->photoImageView();
    photo->setPlaceholderColor(colorFromRGB(0xEBEBEB));
    const auto picture = item.urlImagen ? BrowserViewController::webUrl(*item.urlImagen) : std::nullopt;
    photo->setSource(picture.value_or(QUrl()));
    return cell;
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
    m_isDetail = true;
    presentViewController(new BrowserViewController(*url), true);
}
