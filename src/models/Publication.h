#pragma once

#include "Mapper.h"

// One publication type of the service.
class Publication
{
public:
    std::optional<qint64> idTipoPublicacion;
    // The type's name as the service spells it: row title, icon key and the title of its list.
    std::optional<QString> detalle;

    static std::shared_ptr<Publication> make() { return std::make_shared<Publication>(); }
    void mapping(const Mapper &map)
    {
        map.read(idTipoPublicacion, QLatin1StringView("idTipoPublicacion"));
        map.read(detalle, QLatin1StringView("detalle"));
    }
};
