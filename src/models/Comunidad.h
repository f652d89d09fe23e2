/*
 * Holds the two values of one JSON object, each absent until mapping() finds its key with a value
 * of the field's kind.
 */
#pragma once

#include "Mapper.h"

// One autonomous community of the community catalog.
class Comunidad
{
public:
    std::optional<qint64> idComunidad;
    std::optional<QString> comunidad;

    static std::shared_ptr<Comunidad> make() { return std::make_shared<Comunidad>(); }
    void mapping(const Mapper &map)
    {
        map.read(idComunidad, QLatin1StringView("idComunidad"));
        map.read(comunidad, QLatin1StringView("comunidad"));
    }
};
