#pragma once

#include <QString>

// Every key the app keeps in the preference store, and the notice sent when the framing is saved.
namespace PreferenceKeys {

// The framing: a decimal identifier, or the empty text for "all" at that level, and its name.
inline const QString idComunidad = QStringLiteral("id_comunidad");
inline const QString nombreComunidad = QStringLiteral("nombre_comunidad");
inline const QString idProvincia = QStringLiteral("id_provincia");
inline const QString nombreProvincia = QStringLiteral("nombre_provincia");
inline const QString idSector = QStringLiteral("id_sector");
inline const QString nombreSector = QStringLiteral("nombre_sector");

// The catalogs, each the compact JSON bytes of the service's last good reply, in the catalog store
// under these names. In the preference store the same keys hold the empty text from the first
// launch on, which tells a later launch that the app ran before.
inline const QString comunidad = QStringLiteral("comunidad");
inline const QString provincia = QStringLiteral("provincia");
inline const QString sector = QStringLiteral("sector");

// The language of the app's own texts: written and removed only by --language, read at each
// lookup; absent, the desktop's language holds.
inline const QString language = QStringLiteral("language");

// How the app is shown, in the file's [display] group: the person's text size (a percentage,
// 100 for the design's own) and the window's size at the end of the last run ("WIDTHxHEIGHT").
inline const QString textScale = QStringLiteral("display/text_scale");
inline const QString windowSize = QStringLiteral("display/window_size");

inline QString idKey(const QString &catalogKey)
{
    return QStringLiteral("id_") + catalogKey;
}
inline QString nameKey(const QString &catalogKey)
{
    return QStringLiteral("nombre_") + catalogKey;
}

} // namespace PreferenceKeys

namespace Notices {
inline const QString refreshNews = QStringLiteral("refreshNews");
}
