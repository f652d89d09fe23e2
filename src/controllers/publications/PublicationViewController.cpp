/*
 * Lists the publication types and leads from a tapped one to its publications. An appearance
 * empties the list and calls loadTypes, which fills m_publicationArray and the table from the same
 * records. A tap looks its row up in that array, keeps the type in m_publicationSel and performs
 * the segue, during which prepareForSegue hands the type to the next screen.
 */
#include "PublicationViewController.h"

#include "PubliListViewController.h"
#include "helpers/ListLoad.h"
#include "helpers/Localization.h"
#include "helpers/ShownText.h"
#include "ui/StoryboardSegue.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Upper-cased names, precomposed (NFC), and the icon each calls for. The accented and the
// unaccented spelling of a word both count, as the service has used both.
const std::array<std::pair<QStringView, QStringView>, 10> kIcons{{
    {u"ANUARIOS", u"ico_anuarios"},
    {u"BOLETINES", u"ico_boletines"},
    {u"FICHAS", u"ico_fichas"},
    {u"FOLLETOS", u"ico_folletos"},
    {u"GU\u00CDAS SECTORIALES", u"ico_guias"},
    {u"GUIAS SECTORIALES", u"ico_guias"},
    {u"GU\u00CDAS Y MANUALES", u"ico_manuales"},
    {u"GUIAS Y MANUALES", u"ico_manuales"},
    {u"MONOGR\u00C1FICOS", u"ico_monograficos"},
    {u"MONOGRAFICOS", u"ico_monograficos"},
}};

// The icon is looked up from the raw detalle, not from the text made for display, so a change to
// ShownText::line cannot alter which icon matches.
QVariant rowData(const Publication &type, int role)
{
    switch (role) {
    case PublicationViewController::TitleRole:
        return ShownText::line(type.detalle.value_or(QString()));
    case PublicationViewController::IconRole:
        return PublicationViewController::iconUrl(PublicationViewController::iconName(type.detalle));
    default:
        return {};
    }
}

} // namespace

PublicationViewController::PublicationViewController(QObject *parent)
    : ViewController(u"PublicationPage"_s, parent),
      m_titleLabel(new Label(this)),
      m_publicationTableView(new RecordTableView<Publication>(
          {{TitleRole, "title"}, {IconRole, "icon"}},
          [](const Publication &type, int, int role) { return rowData(type, role); }, this)),
      m_notDataLabel(new Label(this)),
      m_refreshControl(new RefreshControl(this)),
      m_listStatus(new ListStatus(this))
{
    setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Publicaciones")));
}

// The whole name has to match: "Fichas" becomes "FICHAS" and gives "ico_fichas", while "Fichas 2"
// gives nothing. A missing name is compared as the empty text, which no entry holds.
QString PublicationViewController::iconName(const std::optional<QString> &detalle)
{
    // QString::toUpper is the full, locale-free mapping; NFC makes a decomposed accent equal
    // to the precomposed letter of the table. Blanks stay: " FICHAS" is not "FICHAS".
    const QString key = detalle.value_or(QString()).toUpper().normalized(QString::NormalizationForm_C);
    for (const auto &[name, icon] : kIcons) {
        if (key == name)
            return icon.toString();
    }
    return {};
}

QUrl PublicationViewController::iconUrl(const QString &name)
{
    // Without this check a type with no icon would get a URL ending in "/.svg" instead of an empty
    // one.
    if (name.isEmpty())
        return {};
    return QUrl(u"qrc:/Quelvora/assets/publications/"_s + name + u".svg"_s);
}

// Starts no load itself: viewWillAppear does, and a call here as well would ask for the types
// twice.
void PublicationViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_publicationTableView->setDelegate(this);
    m_publicationTableView->setContentInsetTop(10);
    m_titleLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "PUBLICACIONES")));
    m_notDataLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "No hay publicaciones disponibles")));
    m_notDataLabel->setHidden(true);
    setUpRefreshControl(m_refreshControl);
    setUpListStatus(m_listStatus, m_publicationTableView, m_notDataLabel, this,
                    &PublicationViewController::loadTypes);
}

void PublicationViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (m_isDetail) {
        m_isDetail = false;
        return;
    }
    // Array and table are emptied together, so no tap can reach an old record while the request is
    // out. If it fails with no kept reply, the list stays empty.
    m_publicationArray.clear();
    m_publicationTableView->resetRows({});
    loadTypes();
}

void PublicationViewController::refresh()
{
    if (m_refreshControl->beginRefreshing())
        loadTypes();
}

void PublicationViewController::loadTypes()
{
    // The path already carries its query, so the parameters are empty. The large limit asks for
    // the types in one reply, as nothing here fetches a further page.
    loadRecords<Publication, PublicationViewController>(
        this, u"tipospublicacion?skip=0&limit=99999"_s, {},
        [](PublicationViewController *self, const RecordList<Publication> &list) {
            self->m_publicationArray = list;
            showLoadedRows(self->m_publicationTableView, self->m_notDataLabel, list);
        },
        [](PublicationViewController *self, bool succeeded) { emit self->publicationsLoaded(succeeded); },
        m_refreshControl, m_listStatus);
}

void PublicationViewController::tableViewDidSelectRow(TableView *tableView, int row)
{
    tableView->deselectRow(row, true);
    if (row < 0 || row >= m_publicationArray.size())
        return;
    // Set before the segue, because prepareForSegue reads it. The shared pointer keeps the type
    // alive when the array is cleared later.
    m_publicationSel = m_publicationArray.at(row);
    performSegue(u"PublicationList"_s, this);
}

void PublicationViewController::prepareForSegue(const StoryboardSegue &segue, QObject *sender)
{
    ViewController::prepareForSegue(segue, sender);
    if (segue.identifier() != u"PublicationList"_s)
        return;
    // Handed over before the list screen loads its view, where it reads the type for its title and
    // request.
    if (auto *list = qobject_cast<PubliListViewController *>(segue.destination()))
        list->setPublication(m_publicationSel);
}
