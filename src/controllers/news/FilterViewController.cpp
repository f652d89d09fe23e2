#include "FilterViewController.h"

#include "controllers/news/SearchViewController.h"
#include "helpers/Alerts.h"
#include "helpers/LabelStyle.h"
#include "helpers/Localization.h"
#include "helpers/PreferenceKeys.h"
#include "helpers/ShownText.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferenceStore.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The screen only ever saves decimal texts, but the store is a file anyone can edit: a value
// that is not plain digits (with an optional minus) or does not fit 64 bits counts as no
// community rather than as some community nobody chose.
std::optional<qint64> decimalId(const QString &text)
{
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    if (text.size() == start)
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString savedText(const QString &key)
{
    return PreferenceStore::standard().stringForKey(key).value_or(QString());
}

} // namespace

FilterViewController::FilterViewController(QObject *parent)
    : ViewController(u"FilterPage"_s, parent),
      m_titleLabel(new Label(this)),
      m_subtitleLabel(new Label(this)),
      m_comunidadLabel(new Label(this)),
      m_provinciaLabel(new Label(this)),
      m_sectorLabel(new Label(this)),
      m_comunidadTextField(new TextField(this)),
      m_provinciaTextField(new TextField(this)),
      m_sectorTextField(new TextField(this)),
      m_resetLabel(new Label(this)),
      m_resetButton(new Button(this))
{
    connect(m_resetButton, &Button::tapped, this, &FilterViewController::reset);
}

void FilterViewController::viewDidLoad()
{
    ViewController::viewDidLoad();

    const QString title = localized(QT_TRANSLATE_NOOP("Quelvora", "Ajustes noticias"));
    // The navigation bar shows the screen's title, so the screen carries the label's text too.
    setTitle(title);
    m_titleLabel->setText(title);
    m_subtitleLabel->setText(
        localized(QT_TRANSLATE_NOOP("Quelvora", "Ajusta las noticias en función de tu encuadre")));
    m_comunidadLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Comunidad:")));
    m_provinciaLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Provincia:")));
    m_sectorLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Sector:")));
    m_resetLabel->setText(localized(QT_TRANSLATE_NOOP(
        "Quelvora", "Resetear las noticias y volver a traerlas todas en función de mi nuevo encuadre")));
    applyParagraphStyle(m_resetLabel, Label::AlignCenter, 5, 0);
    m_resetButton->setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Resetear noticias")));

    m_idComunidad = savedText(PreferenceKeys::idComunidad);
    m_idProvincia = savedText(PreferenceKeys::idProvincia);
    m_idSector = savedText(PreferenceKeys::idSector);
    m_nombreComunidad = savedText(PreferenceKeys::nombreComunidad);
    m_nombreProvincia = savedText(PreferenceKeys::nombreProvincia);
    m_nombreSector = savedText(PreferenceKeys::nombreSector);

    showComunidad();
    showProvincia();
    showSector(localized(QT_TRANSLATE_NOOP("Quelvora", "Todos los sectores")));
}

void FilterViewController::showComunidad()
{
    m_comunidadTextField->setText(m_idComunidad.isEmpty()
                                      ? localized(QT_TRANSLATE_NOOP("Quelvora", "Todas las comunidades"))
                                      : ShownText::line(m_nombreComunidad));
}

void FilterViewController::showProvincia()
{
    m_provinciaTextField->setText(m_idProvincia.isEmpty()
                                      ? localized(QT_TRANSLATE_NOOP("Quelvora", "Todas las provincias"))
                                      : ShownText::line(m_nombreProvincia));
}

void FilterViewController::showSector(const QString &allText)
{
    m_sectorTextField->setText(m_idSector.isEmpty() ? allText : ShownText::line(m_nombreSector));
}

void FilterViewController::search(int tag)
{
    switch (tag) {
    case ComunidadLevel:
        openPicker(u"comunidad"_s, 0);
        break;
    case ProvinciaLevel:
        if (const auto comunidad = decimalId(m_idComunidad))
            openPicker(u"provincia"_s, *comunidad);
        else
            showMessageAlert(this, QString(),
                             localized(QT_TRANSLATE_NOOP("Quelvora", "Debes seleccionar la comunidad")));
        break;
    case SectorLevel:
        openPicker(u"sector"_s, 0);
        break;
    default:
        break;
    }
}

void FilterViewController::openPicker(const QString &type, qint64 idType)
{
    NavigationController *navigation = navigationController();
    Storyboard *storyboard = Storyboard::named(u"Main"_s);
    if (!navigation || !storyboard)
        return;
    ViewController *scene = storyboard->instantiateViewController(u"Search"_s);
    auto *picker = qobject_cast<SearchViewController *>(scene);
    if (!picker) {
        delete scene;
        return;
    }
    picker->setType(type);
    picker->setIdType(idType);
    // The framing can be left open at every level, so the community list offers "all" too.
    picker->setIsAll(true);
    picker->setDelegate(this);
    navigation->pushViewController(picker, true);
}

void FilterViewController::didSelectItem(const QString &type, qint64 id, const QString &name)
{
    if (type == u"comunidad") {
        if (QString::number(id) == m_idComunidad)
            return;
        if (id != 0) {
            m_idComunidad = QString::number(id);
            m_nombreComunidad = name;
        } else {
            m_idComunidad.clear();
            m_nombreComunidad.clear();
        }
        showComunidad();
        // A province always belongs to the chosen community. Its old name stays behind, unread,
        // as it does in the store.
        m_idProvincia.clear();
        showProvincia();
    } else if (type == u"provincia") {
        if (id != 0) {
            m_idProvincia = QString::number(id);
            m_nombreProvincia = name;
        } else {
            m_idProvincia.clear();
            m_nombreProvincia.clear();
        }
        showProvincia();
    } else if (type == u"sector") {
        if (id != 0) {
            m_idSector = QString::number(id);
            m_nombreSector = name;
        } else {
            m_idSector.clear();
            m_nombreSector.clear();
        }
        // The catch-all row's text here is keyed "Todas", unlike the one shown at opening.
        showSector(localized(QT_TRANSLATE_NOOP("Quelvora", "Todas los sectores")));
    }
}

bool FilterViewController::isLeaving() const
{
    // Once popped, the screen has no navigation controller at all.
    const NavigationController *navigation = navigationController();
    return !navigation || navigation->topViewController() != this;
}

void FilterViewController::reset()
{
    // A second tap that lands while the screen is being popped must not save and reload again.
    if (isLeaving())
        return;
    PreferenceStore &store = PreferenceStore::standard();
    store.setObject(m_idComunidad, PreferenceKeys::idComunidad);
    store.setObject(m_idProvincia, PreferenceKeys::idProvincia);
    store.setObject(m_idSector, PreferenceKeys::idSector);
    store.setObject(m_nombreComunidad, PreferenceKeys::nombreComunidad);
    store.setObject(m_nombreProvincia, PreferenceKeys::nombreProvincia);
    store.setObject(m_nombreSector, PreferenceKeys::nombreSector);
    store.synchronize();

    // Delivered at once: the news list sends its new request while this screen is still up.
    NotificationCenter::defaultCenter().post(Notices::refreshNews);

    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void FilterViewController::back()
{
    if (isLeaving())
        return;
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
