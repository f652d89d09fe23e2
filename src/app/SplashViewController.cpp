/*
 * Runs two things side by side: a timer started when the view loads, which leads through
 * setupView() to the "Tabbar" segue, and three catalog requests sent when the view is about to
 * appear. Neither waits for the other, and each reply is announced through catalogReplyHandled
 * while the screen exists.
 */
#include "SplashViewController.h"

#include "helpers/CatalogRequest.h"
#include "helpers/Localization.h"
#include "helpers/PreferenceKeys.h"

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

    // Single shot, so one load of the view performs the segue once.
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
    refreshCatalog(PreferenceKeys::comunidad);
    refreshCatalog(PreferenceKeys::provincia);
    refreshCatalog(PreferenceKeys::sector);
}

void SplashViewController::setupView()
{
    performSegue(QStringLiteral("Tabbar"), this);
}

void SplashViewController::refreshCatalog(const QString &key)
{
    // The reply may come after this screen is deleted; the QPointer is null then and the signal is
    // skipped, where a captured this would dangle.
    QPointer<SplashViewController> self(this);
    requestCatalog(key, [self, key](bool stored, const std::optional<APIError> &) {
        if (self)
            emit self->catalogReplyHandled(key, stored);
    });
}
