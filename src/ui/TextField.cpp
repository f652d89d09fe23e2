/*
 * Puts a user's edit to the delegate as one replaced range before the text is stored.
 */
#include "TextField.h"

#include "TextEdit.h"

bool TextField::userEdited(const QString &proposed)
{
    if (proposed == m_text)
        return true;
    const TextEdit edit = TextEdit::between(m_text, proposed);
    if (m_delegate
        && !m_delegate->textFieldShouldChangeCharacters(this, edit.start, edit.length, edit.replacement)) {
        // The stored text is unchanged, but the signal makes listeners read it again in place of
        // the refused text.
        emit textChanged();
        return false;
    }
    setText(proposed);
    return true;
}
