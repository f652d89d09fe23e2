/*
 * Supplies the texts of the "Acerca de" page and dismisses it on close(). Each text but the app's
 * name starts as a marked Spanish string that goes through localized() when its getter is called.
 */
#include "AboutViewController.h"

#include "helpers/Localization.h"
#include "platform/AppSettings.h"

using namespace Qt::StringLiterals;

AboutViewController::AboutViewController(QObject *parent) : ViewController(u"AboutPage"_s, parent)
{
    setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Acerca de")));
}

QString AboutViewController::appName() const
{
    // The app's name, not translated.
    return u"Prevención Quelvora"_s;
}

QString AboutViewController::versionText() const
{
    // The version goes in after the lookup, since the marked text with its %1 still in place is
    // what gets looked up.
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Versión %1")).arg(QStringLiteral(QUELVORA_VERSION));
}

QString AboutViewController::licenceText() const
{
    return localized(QT_TRANSLATE_NOOP(
        "Quelvora", "Software libre bajo la licencia GNU GPL, versión 3 o posterior (GPL-3.0-or-later)"));
}

QString AboutViewController::serviceText() const
{
    // toDisplayString() leaves out a password the URL may carry.
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Servicio: %1"))
        .arg(AppSettings::current().baseUrl.toDisplayString());
}

QString AboutViewController::closeTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Cerrar"));
}

void AboutViewController::close()
{
    dismissViewController(true);
}
