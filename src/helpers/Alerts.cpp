#include "Alerts.h"

#include "helpers/Colors.h"
#include "helpers/Localization.h"
#include "ui/AlertController.h"
#include "ui/ViewController.h"

void showErrorAlert(ViewController *screen)
{
    if (!screen)
        return;
    auto *alert = new AlertController(
        localized(QStringLiteral("Ups!")),
        localized(QStringLiteral("Parece que ha habido algún problema. Vuelve a intentarlo en un rato")));
    alert->addAction({QStringLiteral("OK"), AlertController::ActionStyle::Cancel, {}});
    alert->setTintColor(colorFromRGB(0x000000));
    screen->presentAlert(alert);
}

void showMessageAlert(ViewController *screen, const QString &title, const QString &message)
{
    if (!screen)
        return;
    auto *alert = new AlertController(title, message);
    alert->setMessageFontSize(15);
    alert->addAction({QStringLiteral("OK"), AlertController::ActionStyle::Default, {}});
    screen->presentAlert(alert);
}
