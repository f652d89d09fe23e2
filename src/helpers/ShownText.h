#pragma once

#include <QString>

// What a label gets of a text from the service. Laying out text costs the GUI thread time in
// proportion to its length, so a title of a few hundred kilobytes with no blank would freeze
// the window for seconds, and a stored name every later start. A text longer than its bound is
// cut at the last whole character (a letter with its accents, an emoji with its joiners) that
// fits with an ellipsis after it. Only what is shown is cut: searches read the records' full
// texts.
namespace ShownText {

// A title, a name, a source: far longer than any real one.
inline constexpr qsizetype lineLimit = 500;
// A summary or an answer: more than any real one, and laid out in some tens of milliseconds.
inline constexpr qsizetype passageLimit = 16 * 1024;

// `text` whole when it has at most `limit` UTF-16 units, else its start and "…", `limit` units
// at most.
QString bounded(const QString &text, qsizetype limit);

inline QString line(const QString &text)
{
    return bounded(text, lineLimit);
}
inline QString passage(const QString &text)
{
    return bounded(text, passageLimit);
}

} // namespace ShownText
