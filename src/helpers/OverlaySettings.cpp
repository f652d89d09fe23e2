#include "OverlaySettings.h"

#include "helpers/Localization.h"

ProgressOverlay::Settings overlaySettings()
{
    ProgressOverlay::Settings settings;
    settings.text = localized(QT_TRANSLATE_NOOP("Quelvora", "Cargando"));
    settings.textColor = Qt::white;
    settings.fontPointSize = 17; // the platform's label size
    settings.shadowColor = Qt::black;
    settings.shadowRadius = 0;
    settings.cornerRadius = 5;
    settings.indicatorColor = Qt::white;
    settings.boxColor = Qt::black;
    settings.dimsBackground = false;
    settings.dimColor = QColor::fromRgbF(0, 0, 0, 0.3f);
    settings.blursBackground = false;
    settings.animatesShow = false;
    settings.animatesHide = false;
    // An answer from the cache or a near service comes within it and shows no box; a slow one
    // still shows it soon enough to say the screen is at work.
    settings.graceInterval = std::chrono::milliseconds(300);
    // Long enough for a slow network to answer without the offer, well short of the time-out.
    settings.cancelInterval = std::chrono::seconds(3);
    settings.cancelTitle = localized(QT_TRANSLATE_NOOP("Quelvora", "Cancelar"));
    return settings;
}
