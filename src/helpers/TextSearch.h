#pragma once

#include <QString>

// The search rule of the app's search fields: `text` contains `query` once both are lowercased
// (full Unicode, whatever the device's language) and brought to one canonical form, so a
// precomposed "ó" and an "o" followed by a combining accent match. Accents count: "avila" does
// not find "Ávila". The query is used exactly as typed; an empty one is in every text.
bool containsSearchText(const QString &text, const QString &query);

// `containsSearchText` for many texts against one query: the query's form is made once.
class SearchQuery
{
public:
    explicit SearchQuery(const QString &query);
    bool isEmpty() const { return m_folded.isEmpty(); }
    bool matches(const QString &text) const;

private:
    QString m_folded;
};
