#include "ContactViewController.h"

#include "helpers/Localization.h"

ContactViewController::ContactViewController(QObject *parent)
    : ViewController(QStringLiteral("ContactPage"), parent)
{
    setTitle(localized(QStringLiteral("Contacto")));
}
