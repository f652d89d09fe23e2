#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small HTML pages for the items the demo service links to, sized for a phone and
// readable in the in-app browser. Links inside the page are origin-relative, so a page
// works whatever port the service listens on.
class PageWriter
{
public:
    struct Page
    {
        QString section; // "Noticias", "Guías sectoriales" …
        QString title;
        QStringList meta; // short facts under the title: source, date …
        QString picture;  // origin-relative picture path, or empty
        QString lead;     // first paragraph, set apart
        QStringList paragraphs;
    };

    static QByteArray html(const Page &page);
};
