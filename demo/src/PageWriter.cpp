/*
 * Builds a self-contained HTML page, styles included, from the parts of a Page. The body is put
 * together first, with its texts escaped one by one, and then set into a fixed frame. Meta,
 * picture and lead are left out entirely when empty, so they leave no gaps.
 */
#include "PageWriter.h"

using namespace Qt::StringLiterals;

QByteArray PageWriter::html(const Page &page)
{
    QString body;
    body += u"<p class=\"section\">"_s + page.section.toHtmlEscaped() + u"</p>\n"_s;
    body += u"<h1>"_s + page.title.toHtmlEscaped() + u"</h1>\n"_s;
    if (!page.meta.isEmpty()) {
        QStringList escaped;
        for (const QString &fact : page.meta)
            escaped << fact.toHtmlEscaped();
        body += u"<p class=\"meta\">"_s + escaped.join(u" · "_s) + u"</p>\n"_s;
    }
    // The path stays relative to the origin the page itself came from. toHtmlEscaped() also
    // converts double quotes, so the value cannot end the attribute early.
    if (!page.picture.isEmpty())
        body += u"<img src=\""_s + page.picture.toHtmlEscaped() + u"\" alt=\"\">\n"_s;
    if (!page.lead.isEmpty())
        body += u"<p class=\"lead\">"_s + page.lead.toHtmlEscaped() + u"</p>\n"_s;
    for (const QString &paragraph : page.paragraphs)
        body += u"<p>"_s + paragraph.toHtmlEscaped() + u"</p>\n"_s;

    // The title is used twice and escaped in both places. body goes in as it is: it already holds
    // markup, and escaping it again would show the tags as text.
    const QString document = uR"(<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)"_s + page.title.toHtmlEscaped()
                             + uR"(</title>
<style>
  :root { color-scheme: light dark; }
  body { margin: 0; font: 17px/1.55 system-ui, sans-serif; color: #1d2327; background: #fafafa; }
  header { background: #b71c1c; color: #fff; padding: 12px 20px; font-weight: 600; }
  main { max-width: 40em; margin: 0 auto; padding: 8px 20px 32px; }
  .section { text-transform: uppercase; letter-spacing: .06em; font-size: 13px; color: #b71c1c; margin: 18px 0 4px; }
  h1 { font-size: 24px; line-height: 1.25; margin: 0 0 8px; }
  .meta { color: #5f6b73; font-size: 14px; margin: 0 0 16px; }
  img { display: block; max-width: 100%; max-height: 24em; height: auto; margin: 0 auto 8px; border-radius: 8px; }
  .lead { font-weight: 600; }
  footer { color: #5f6b73; font-size: 13px; border-top: 1px solid #d0d5d8; padding: 12px 20px; text-align: center; }
  @media (prefers-color-scheme: dark) {
    body { color: #e4e7e9; background: #15191c; }
    .section { color: #ef9a9a; }
    .meta, footer { color: #9aa5ad; }
  }
</style>
</head>
<body>
<header>Prevención Quelvora</header>
<main>
)"_s + body + uR"(</main>
<footer>Oficina de Prevención de Riesgos Laborales · Quelvora</footer>
</body>
</html>
)"_s;
    // The encoding has to agree with the charset declared in the page head.
    return document.toUtf8();
}
