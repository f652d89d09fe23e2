#include "FaqsViewController.h"

#include "helpers/Localization.h"

FaqsViewController::FaqsViewController(QObject *parent) : ViewController(QStringLiteral("FaqsPage"), parent)
{
    setTitle(localized(QStringLiteral("Preguntas frecuentes")));
}
