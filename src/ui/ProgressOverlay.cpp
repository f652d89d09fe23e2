#include "ProgressOverlay.h"

ProgressOverlay &ProgressOverlay::shared()
{
    static ProgressOverlay overlay;
    return overlay;
}

void ProgressOverlay::configure(const Settings &settings)
{
    m_settings = settings;
    if (!m_shown)
        m_text = settings.text;
    emit settingsChanged();
}

void ProgressOverlay::show(const QString &text)
{
    if (m_shown)
        return;
    m_shown = true;
    m_text = text;
    emit shownChanged();
}

void ProgressOverlay::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}
