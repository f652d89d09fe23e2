/*
 * Pairs an optional id with an optional name, each read from the key spelled like its field.
 */
#pragma once

#include "Mapper.h"

// One economic sector of the sector catalog.
class Sector
{
public:
    std::optional<qint64> idSector;
    std::optional<QString> sector;

    static std::shared_ptr<Sector> make() { return std::make_shared<Sector>(); }
    // Both fields stay absent after make() until this runs.
    void mapping(const Mapper &map)
    {
        map.read(idSector, QLatin1StringView("idSector"));
        map.read(sector, QLatin1StringView("sector"));
    }
};
