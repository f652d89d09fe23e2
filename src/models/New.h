#pragma once

#include "Mapper.h"

// One news item of the feed.
class New
{
public:
    std::optional<QString> urlImagen;
    std::optional<QString> titulo;
    std::optional<QString> fuente;
    // "yyyy-MM-ddTHH:mm:ss", in UTC.
    std::optional<QString> fechaPublicacion;
    std::optional<qint64> idPrlNoticia;
    std::optional<QString> detalle;
    std::optional<QString> urlNoticia;
    std::optional<QString> fechaCaducidad;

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
