#pragma once

#include "Mapper.h"

// One row of the catalog picker. Rows are built in code from the catalogs, so the mapping reads
// no key: a Search made from JSON keeps both fields absent.
class Search
{
public:
    std::optional<qint64> row_id;
    std::optional<QString> row_name;

    static std::shared_ptr<Search> make() { return std::make_shared<Search>(); }
    void mapping(const Mapper &) {}
};
