#include "TextSearch.h"

QString SearchQuery::fold(const QString &text)
{
    // Lowercasing can change a text's decomposition (U+0130 becomes i + U+0307), so the
    // canonical form is taken after it.
    return text.toLower().normalized(QString::NormalizationForm_C);
}

SearchQuery::SearchQuery(const QString &query) : m_folded(fold(query)) {}

bool SearchQuery::matches(const QString &text) const
{
    return fold(text).contains(m_folded);
}

bool SearchQuery::matchesFolded(const QString &foldedText) const
{
    return foldedText.contains(m_folded);
}

bool containsSearchText(const QString &text, const QString &query)
{
    return SearchQuery(query).matches(text);
}
