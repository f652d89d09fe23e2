#include "PublicationViewController.h"

#include "helpers/Localization.h"

PublicationViewController::PublicationViewController(QObject *parent)
    : ViewController(QStringLiteral("PublicationPage"), parent)
{
    setTitle(localized(QStringLiteral("Publicaciones")));
}
