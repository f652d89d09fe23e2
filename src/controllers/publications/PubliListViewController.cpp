#include "PubliListViewController.h"

#include "PublicationDetailCell.h"
#include "helpers/Colors.h"
#include "helpers/ListLoad.h"
#include "helpers/Localization.h"
#include "helpers/ShownText.h"
#include "ui/BrowserViewController.h"
#include "ui/NavigationController.h"

using namespace Qt::StringLiterals;

PubliListViewController::PubliListViewController(QObject *parent)
    : ViewController(u"PubliListPage"_s, parent),
      m_titleLabel(new Label(this)),
      m_publicationTableView(new TableView(this)),
      m_notDataLabel(new Label(this))
{}

void PubliListViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_publicationTableView->setDataSource(this);
    m_publicationTableView->setDelegate(this);
    m_publicationTableView->setEstimatedRowHeight(250);
    m_publicationTableView->registerCell(PublicationDetailCell::kReuseIdentifier,
                                         [](QObject *parent) { return new PublicationDetailCell(parent); });
    // The type's name as the previous screen showed it, not looked up.
    const QString name =
        ShownText::line(m_publication && m_publication->detalle ? *m_publication->detalle : QString());
    m_titleLabel->setText(name);
    setTitle(name);
    m_notDataLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "No hay publicaciones disponibles")));
    m_notDataLabel->setHidden(true);
    m_publicationArray.clear();
    loadPublications();
}

void PubliListViewController::back()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

QVariantMap PubliListViewController::typeParameters(const Publication *type)
{
    QVariantMap parameters;
    if (type && type->idTipoPublicacion)
        parameters.insert(u"itipoPublicacion"_s, *type->idTipoPublicacion);
    return parameters;
}

void PubliListViewController::loadPublications()
{
    loadRecords<PublicationDetail, PubliListViewController>(
        this, u"prl/publicaciones"_s, typeParameters(m_publication.get()),
        [](PubliListViewController *self, const RecordList<PublicationDetail> &list) {
            self->m_publicationArray = list;
            showLoadedRows(self->m_publicationTableView, self->m_notDataLabel, list.isEmpty());
            emit self->publicationsLoaded(true);
        },
        [](PubliListViewController *self) { emit self->publicationsLoaded(false); });
}

int PubliListViewController::tableViewNumberOfRows(TableView *)
{
    return int(m_publicationArray.size());
}

TableViewCell *PubliListViewController::tableViewCellForRow(TableView *tableView, int row)
{
    auto *cell = static_cast<PublicationDetailCell *>(
        tableView->dequeueReusableCell(PublicationDetailCell::kReuseIdentifier, row));
    cell->setSelectionStyle(TableViewCell::SelectionStyleNone);
    const PublicationDetail &item = *m_publicationArray.at(row);

    cell->titleLabel()->setText(ShownText::line(item.titulo.value_or(QString())));
    cell->goBottom()->setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Ir a la publicación")));

    // The grey stays until a cover from the web arrives, and for good without one.
    ImageView *photo = cell->photoImageView();
    photo->setSource(QUrl());
    photo->setPlaceholderColor(colorFromRGB(0xEBEBEB));
    const auto cover = item.urlImagen ? BrowserViewController::webUrl(*item.urlImagen) : std::nullopt;
    photo->setSource(cover.value_or(QUrl()));
    return cell;
}

void PubliListViewController::tableViewDidSelectRow(TableView *tableView, int row)
{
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
