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
    // The query in the form texts are compared in: a query whose form contains another's finds
    // only texts that the other finds too.
    QString folded() const { return m_folded; }
    bool matches(const QString &text) const;

    // The form `matches` brings every text to. Lists searched on every keystroke fold each text
    // once when loaded and pass it to `matchesFolded`, which then finds exactly what `matches`
    // finds in the original text, at a fraction of the cost.
    static QString fold(const QString &text);
    bool matchesFolded(const QString &foldedText) const;

private:
    QString m_folded;
};
