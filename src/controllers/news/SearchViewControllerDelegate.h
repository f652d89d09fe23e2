#pragma once

#include <QString>

// Hears the row chosen in the catalog picker: the picker's kind ("comunidad", "provincia",
// "sector"), the row's id (0 for the catch-all row) and its name.
class SearchViewControllerDelegate
{
public:
    virtual ~SearchViewControllerDelegate() = default;
    virtual void didSelectItem(const QString &type, qint64 id, const QString &name) = 0;
};
