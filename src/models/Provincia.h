#pragma once

#include "Mapper.h"

// One province; the service spells its keys with an underscore ("id_Provincia").
class Provincia
{
public:
    std::optional<qint64> id_Provincia;
    std::optional<qint64> id_Comunidad;
    std::optional<QString> provincia;

    static std::shared_ptr<Provincia> make() { return std::make_shared<Provincia>(); }
    void mapping(const Mapper &map)
    {
        map.read(id_Provincia, QLatin1StringView("id_Provincia"));
        map.read(id_Comunidad, QLatin1StringView("id_Comunidad"));
        map.read(provincia, QLatin1StringView("provincia"));
    }
};
