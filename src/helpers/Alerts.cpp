#include "Alerts.h"

#include "helpers/Localization.h"
#include "ui/AlertController.h"
#include "ui/ViewController.h"

void showErrorAlert(ViewController *screen)
{
    if (!screen)
        return;
    // Owned by the screen until a window takes it, so an alert with no window to show it goes
    // with the screen instead of leaking.
    auto *alert = new AlertController(
        localized(QT_TRANSLATE_NOOP("Quelvora", "Ups!")),
        localized(QT_TRANSLATE_NOOP("Quelvora",
                                    "Parece que ha habido algún problema. Vuelve a intentarlo en un rato")),
        screen);
    alert->addAction({QStringLiteral("OK"), AlertController::ActionStyle::Cancel, {}});
    screen->presentAlert(alert);
}

void showMessageAlert(ViewController *screen, const QString &title, const QString &message)
{
    if (!screen)
        return;
    auto *alert = new AlertController(title, message, screen);
    alert->addAction({QStringLiteral("OK"), AlertController::ActionStyle::Default, {}});
    screen->presentAlert(alert);
}
