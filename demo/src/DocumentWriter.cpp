/*
 * Lays out a titled text on A4 pages and serialises it as a complete PDF file in memory. pdf()
 * feeds the parts of the document to Pages, which wraps them into lines and collects one stream of
 * drawing commands per page. It then wraps these streams in numbered objects and closes with a
 * table of their byte offsets. Object numbers are computed, not looked up, so the order in which
 * objects are appended must match the numbers written into the references.
 */
#include "DocumentWriter.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

constexpr int pageWidth = 595; // A4, in points
constexpr int pageHeight = 842;
constexpr int margin = 56;

// The text as a PDF string in WinAnsiEncoding, which the standard fonts use: Latin-1 plus the
// few typographic marks Spanish texts carry; anything else becomes '?'.
QByteArray pdfString(const QString &text)
{
    QByteArray out = "(";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char byte;
        switch (u) {
        case u'\u2013':
            byte = char(0x96);
            break;
        case u'\u2014':
            byte = char(0x97);
            break;
        case u'\u2018':
            byte = char(0x91);
            break;
        case u'\u2019':
            byte = char(0x92);
            break;
        case u'\u201C':
            byte = char(0x93);
            break;
        case u'\u201D':
            byte = char(0x94);
            break;
        case u'\u2026':
            byte = char(0x85);
            break;
        case u'\u20AC':
            byte = char(0x80);
            break;
        default:
            // Works on UTF-16 units, so a character outside the basic plane turns into two
            // question marks. 0x80 to 0x9F are refused because WinAnsi uses those bytes for marks
            // like the ones mapped above.
            byte = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF) ? char(u) : '?';
        }
        // Parentheses delimit a PDF string and the backslash escapes, so "(a)" is written as
        // "\(a\)".
        if (byte == '(' || byte == ')' || byte == '\\')
            out += '\\';
        out += byte;
    }
    return out + ')';
}

// Lines of at most `columns` characters, broken at blanks. Helvetica's average letter is about
// half its size wide, which is all the measuring a demo document needs.
QStringList wrap(const QString &text, int columns)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank that would join the word. With 8 columns, "uno dos tres" gives "uno
        // dos" (7) and "tres", since 7 + 1 + 4 exceeds 8. A word longer than the limit is not
        // split and gets a line to itself.
        if (!line.isEmpty() && line.size() + 1 + word.size() > columns) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : u" "_s) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Keeps a write position, m_y, that moves down the current page. PDF coordinates start at the
// bottom left, so going down means subtracting.
class Pages
{
public:
    void block(const QString &text, const char *font, int size, const char *colour, int spaceAfter)
    {
        // The usable width is 595 - 112 = 483 points. At size 12 a letter counts as 6.24 points,
        // which gives 77 columns; at size 20 it is 46.
        const int columns = int((pageWidth - 2 * margin) / (size * 0.52));
        for (const QString &line : wrap(text, columns)) {
            // Tested for each line, so a long block can continue on the next page.
            if (m_y - size < margin)
                newPage();
            m_y -= int(size * 1.35);
            // Each line is a text object of its own: BT resets the text position, so Td takes page
            // coordinates. The font name must be F1 or F2, the ones the page resources declare.
            current() += QByteArray(colour) + " rg BT /" + font + ' ' + QByteArray::number(size) + " Tf "
                         + QByteArray::number(margin) + ' ' + QByteArray::number(m_y) + " Td "
                         + pdfString(line) + " Tj ET\n";
        }
        m_y -= spaceAfter;
    }
    void band(const QString &text)
    {
        current() += "0.718 0.110 0.110 rg 0 " + QByteArray::number(pageHeight - 40) + ' '
                     + QByteArray::number(pageWidth) + " 40 re f\n1 1 1 rg BT /F2 13 Tf "
                     + QByteArray::number(margin) + ' ' + QByteArray::number(pageHeight - 26) + " Td "
                     + pdfString(text) + " Tj ET\n";
        // Must follow the call to current(), which on an empty document opens the first page and
        // resets m_y. The text then starts at 778, clear of the band.
        m_y = pageHeight - 40 - 24;
    }
    const QList<QByteArray> &streams() const { return m_streams; }

private:
    QByteArray &current()
    {
        if (m_streams.isEmpty())
            newPage();
        return m_streams.last();
    }
    void newPage()
    {
        m_streams.append(QByteArray());
        m_y = pageHeight - margin;
    }

    QList<QByteArray> m_streams;
    int m_y = pageHeight - margin;
};

} // namespace

QByteArray DocumentWriter::pdf(const Document &document)
{
    Pages pages;
    pages.band(u"Prevención Quelvora"_s);
    pages.block(document.section.toUpper(), "F2", 10, "0.718 0.110 0.110", 6);
    pages.block(document.title, "F2", 20, "0.114 0.137 0.153", 8);
    pages.block(document.meta.join(u" · "_s), "F1", 10, "0.373 0.420 0.451", 14);
    // Even an empty text would move the position down by the spacing, so an absent lead is skipped
    // altogether.
    if (!document.lead.isEmpty())
        pages.block(document.lead, "F2", 12, "0.114 0.137 0.153", 10);
    for (const QString &paragraph : document.paragraphs)
        pages.block(paragraph, "F1", 12, "0.114 0.137 0.153", 10);

    // Objects: 1 catalog, 2 page tree, 3 and 4 fonts, then a page and its content per page.
    const qsizetype count = pages.streams().size();
    QList<QByteArray> objects;
    QByteArray kids;
    // Page i is object 5 + 2i and its content 6 + 2i: two pages give "5 0 R 7 0 R" here, with
    // contents 6 and 8.
    for (qsizetype i = 0; i < count; ++i)
        kids += QByteArray::number(5 + 2 * i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>"
            << "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(count) + " >>"
            << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
            << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray &stream = pages.streams().at(i);
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(pageWidth) + ' '
                       + QByteArray::number(pageHeight)
                       + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> " + "/Contents "
                       + QByteArray::number(6 + 2 * i) + " 0 R >>"
                << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "endstream";
    }

    // The comment line of bytes above 127 marks the file as binary for tools that would otherwise
    // treat it as text.
    QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's number.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // Table entries must be exactly 20 bytes, hence the ten padded digits and the blank before the
    // newline. The first object starts at byte 15 and is listed as 0000000015. Entry 0 is the
    // mandatory free one, which is why the counts are one above the number of objects.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
