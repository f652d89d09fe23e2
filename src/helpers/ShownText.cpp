#include "ShownText.h"

#include <QTextBoundaryFinder>

namespace ShownText {

QString bounded(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    static const QString ellipsis = QStringLiteral("\u2026");
    const qsizetype room = limit - ellipsis.size();
    if (room <= 0)
        return ellipsis.left(limit);
    // Whether a position is a boundary depends on what comes before it and on the one character
    // after it, so the finder reads up to that character whole, never the whole (perhaps huge)
    // text.
    const qsizetype after = text.at(room).isHighSurrogate() ? 2 : 1;
    const QString head = text.left(room + after);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, head);
    finder.setPosition(room);
    qsizetype cut = finder.isAtBoundary() ? room : finder.toPreviousBoundary();
    if (cut <= 0) {
        // One "character" longer than the bound is no writing: cut between code points.
        cut = room;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
    }
    QStringView kept = QStringView(text).left(cut);
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    return kept.toString() + ellipsis;
}

} // namespace ShownText
