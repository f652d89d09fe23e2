#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small PDF documents for the publications the demo service offers as files, the way the
// office issues most of its fact sheets and yearbooks. Written by hand with the standard
// Helvetica font, so nothing needs a font database or a GUI: a few kilobytes each.
class DocumentWriter
{
public:
    struct Document
    {
        QString section; // the publication type
        QString title;
        QStringList meta;
        QString lead;
        QStringList paragraphs;
    };

    static QByteArray pdf(const Document &document);
};
