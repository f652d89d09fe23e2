#include "NewsViewController.h"

#include "helpers/Localization.h"

NewsViewController::NewsViewController(QObject *parent) : ViewController(QStringLiteral("NewsPage"), parent)
{
    setTitle(localized(QStringLiteral("Noticias")));
}
