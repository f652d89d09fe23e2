#pragma once

#include <QString>

// An edit of a text as one replaced range, the way a text input reports it to its delegate:
// what the texts before and after share at both ends stays; the rest, from `start` for
// `length` UTF-16 units, becomes `replacement`.
struct TextEdit
{
    int start = 0;
    int length = 0;
    QString replacement;

    static TextEdit between(const QString &before, const QString &after)
    {
        qsizetype prefix = 0;
        const qsizetype shorter = qMin(before.size(), after.size());
        while (prefix < shorter && before.at(prefix) == after.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
               && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
            ++suffix;
        return {int(prefix), int(before.size() - prefix - suffix),
                after.mid(prefix, after.size() - prefix - suffix)};
    }
};
