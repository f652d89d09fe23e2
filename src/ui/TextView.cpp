/*
 * Holds the text and placeholder of a multi-line input and signals only real changes; an edit from
 * the page is reduced to one replaced range, put to the delegate, then stored through setText().
 */
#include "TextView.h"

#include "TextEdit.h"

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
    const TextEdit edit = TextEdit::between(m_text, proposed);
    if (m_delegate
        && !m_delegate->textViewShouldChangeText(this, edit.start, edit.length, edit.replacement)) {
        // The stored text has not changed, so setText() would stay silent; the signal is sent
        // directly.
        emit textChanged();
        return false;
    }
    setText(proposed);
    return true;
}
