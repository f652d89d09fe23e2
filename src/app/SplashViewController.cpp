#include "SplashViewController.h"

#include "helpers/Localization.h"
#include "helpers/PreferenceKeys.h"
#include "models/Json.h"
#include "network/APIManager.h"
#include "platform/CatalogStore.h"

#include <QPointer>

SplashViewController::SplashViewController(QObject *parent)
    : ViewController(QStringLiteral("SplashPage"), parent),
      m_nameLabel(new Label(this)),
      m_taglineLabel(new Label(this)),
      m_timerTabbar(new QTimer(this))
{}

void SplashViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_nameLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Prevención Quelvora")));
    m_taglineLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Prevención de riesgos laborales")));

    m_timerTabbar->setSingleShot(true);
    // A coarse timer may fire 5 % either side, up to 100 ms before or after the 2.0 s.
    m_timerTabbar->setTimerType(Qt::PreciseTimer);
    m_timerTabbar->setInterval(kTabbarDelayMs);
    connect(m_timerTabbar, &QTimer::timeout, this, &SplashViewController::setupView);
    m_timerTabbar->start();
}

void SplashViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    refreshCatalog(QStringLiteral("comunidades?skip=0&limit=999999"), PreferenceKeys::comunidad);
    refreshCatalog(QStringLiteral("provincias?skip=0&limit=999999"), PreferenceKeys::provincia);
    refreshCatalog(QStringLiteral("sectores?skip=0&limit=999999"), PreferenceKeys::sector);
}

void SplashViewController::setupView()
{
    performSegue(QStringLiteral("Tabbar"), this);
}

void SplashViewController::refreshCatalog(const QString &path, const QString &key)
{
    QPointer<SplashViewController> self(this);
    APIManager::request(
        path, {},
        // A catalog is a list: a reply of another shape (a maintenance notice, true, null) would
        // put the pickers' catch-all rows alone in place of a good stored catalog, so the stored
        // one stays. The bytes to store are made off the main thread with the parsing.
        [](const QJsonValue &json) -> std::any {
            return json.isArray() ? Json::toCompactBytes(json) : std::optional<QByteArray>();
        },
        [key, self](const std::any &prepared, const std::optional<APIError> &error, const QString &) {
            bool stored = false;
            const auto *bytes = std::any_cast<std::optional<QByteArray>>(&prepared);
            if (!error && bytes && *bytes) {
                CatalogStore::standard().store(key, **bytes);
                stored = true;
            }
            if (self)
                emit self->catalogReplyHandled(key, stored);
        });
}
