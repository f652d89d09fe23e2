// Bytes as a search query (its length in UTF-16 units first) and a text, both UTF-16 so every character and
// every unpaired surrogate is reachable. Checks that matching against the text and against its search form
// agree, as the lists that fold their rows once rely on, and the rule's plain consequences.

#include "FuzzSupport.h"
#include "helpers/TextSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const qsizetype queryBytes = bytes.isEmpty() ? 0 : 2 * qsizetype(quint8(bytes.at(0)));
    const QString query = FuzzSupport::utf16(bytes.mid(1, queryBytes));
    const QString text = FuzzSupport::utf16(bytes.mid(1 + queryBytes));

    const SearchQuery search(query);
    const bool found = search.matches(text);
    FUZZ_CHECK(search.matchesFolded(SearchQuery::fold(text)) == found);
    FUZZ_CHECK(containsSearchText(text, query) == found);
    FUZZ_CHECK(search.isEmpty() == SearchQuery::fold(query).isEmpty());
    if (search.isEmpty())
        FUZZ_CHECK(found);
    // Every text finds itself.
    FUZZ_CHECK(SearchQuery(text).matches(text));
    FUZZ_CHECK(SearchQuery(query).matchesFolded(SearchQuery::fold(query)));
    return 0;
}
