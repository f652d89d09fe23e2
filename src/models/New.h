/*
 * Carries the values of one JSON object as optional fields, absent after make() and filled by
 * mapping() where the key holds the expected kind. The strings are Text, so one without escapes
 * goes in as the reply's own UTF-8 and skips the detour through QString.
 */
#pragma once

#include "Mapper.h"

// One news item of the feed.
class New
{
public:
    std::optional<Text> urlImagen;
    std::optional<Text> titulo;
    std::optional<Text> fuente;
    // "yyyy-MM-ddTHH:mm:ss", in UTC.
    std::optional<Text> fechaPublicacion;
    // A string of digits such as "12" leaves it absent.
    std::optional<qint64> idPrlNoticia;
    std::optional<Text> detalle;
    std::optional<Text> urlNoticia;
    std::optional<Text> fechaCaducidad;

    static std::shared_ptr<New> make() { return std::make_shared<New>(); }
    void mapping(const Mapper &map)
    {
        map.read(urlImagen, QLatin1StringView("urlImagen"));
        map.read(titulo, QLatin1StringView("titulo"));
        map.read(fuente, QLatin1StringView("fuente"));
        map.read(fechaPublicacion, QLatin1StringView("fechaPublicacion"));
        map.read(idPrlNoticia, QLatin1StringView("idPrlNoticia"));
        map.read(detalle, QLatin1StringView("detalle"));
        map.read(urlNoticia, QLatin1StringView("urlNoticia"));
        map.read(fechaCaducidad, QLatin1StringView("fechaCaducidad"));
    }
};
