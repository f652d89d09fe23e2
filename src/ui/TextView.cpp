#include "TextView.h"

void TextView::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void TextView::setPlaceholder(const QString &placeholder)
{
    if (m_placeholder == placeholder)
        return;
    m_placeholder = placeholder;
    emit placeholderChanged();
}

bool TextView::userEdited(const QString &proposed)
{
    if (proposed == m_text)
        return true;
    // The edit as one replaced range: what the two texts share at both ends stays.
    qsizetype prefix = 0;
    const qsizetype shorter = qMin(m_text.size(), proposed.size());
    while (prefix < shorter && m_text.at(prefix) == proposed.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix
           && m_text.at(m_text.size() - 1 - suffix) == proposed.at(proposed.size() - 1 - suffix))
        ++suffix;
    const QString replacement = proposed.mid(prefix, proposed.size() - prefix - suffix);
    if (m_delegate
        && !m_delegate->textViewShouldChangeText(this, int(prefix), int(m_text.size() - prefix - suffix),
                                                 replacement)) {
        emit textChanged();
        return false;
    }
    setText(proposed);
    return true;
}
