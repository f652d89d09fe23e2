/*
 * Carries the values of one JSON object as optional fields, which mapping() fills one key at a
 * time; a missing or mistyped key costs only its own field.
 */
#pragma once

#include "Mapper.h"

// One publication of a type: its document, its cover and what the service says of it.
class PublicationDetail
{
public:
    std::optional<qint64> idPrlPublicacion;
    std::optional<qint64> idTipoPublicacion;
    std::optional<QString> titulo;
    std::optional<QString> detalle;
    std::optional<QString> urlPublicacion;
    std::optional<QString> urlImagen;
    // Both dates stay the text the service sent: nothing here parses them, so a malformed date is
    // stored as it came.
    std::optional<QString> fechaPublicacion;
    std::optional<QString> fechaCaducidad;
    std::optional<QString> fuente;

    static std::shared_ptr<PublicationDetail> make() { return std::make_shared<PublicationDetail>(); }
    // Expects a record fresh from make(), since a missing key does not clear a field set earlier.
    void mapping(const Mapper &map)
    {
        map.read(idPrlPublicacion, QLatin1StringView("idPrlPublicacion"));
        map.read(idTipoPublicacion, QLatin1StringView("idTipoPublicacion"));
        map.read(titulo, QLatin1StringView("titulo"));
        map.read(detalle, QLatin1StringView("detalle"));
        map.read(urlPublicacion, QLatin1StringView("urlPublicacion"));
        map.read(urlImagen, QLatin1StringView("urlImagen"));
        map.read(fechaPublicacion, QLatin1StringView("fechaPublicacion"));
        map.read(fechaCaducidad, QLatin1StringView("fechaCaducidad"));
        map.read(fuente, QLatin1StringView("fuente"));
    }
};
