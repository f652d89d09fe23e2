/*
 * Lets a field's delegate judge each edit before the input shows it, by comparing the proposed
 * text with the field's current one. Unchanged text, or a missing delegate, is accepted without
 * asking.
 */
#include "TextFieldEditValidator.h"

#include "ui/TextEdit.h"
#include "ui/TextField.h"

TextFieldEditValidator::TextFieldEditValidator(TextField *field, TextFieldDelegate *delegate, QObject *parent)
    : QValidator(parent),
      m_field(field),
      m_delegate(delegate)
{}

QValidator::State TextFieldEditValidator::validate(QString &input, int &position) const
{
    Q_UNUSED(position)
    const QString current = m_field->text();
    if (!m_delegate || input == current)
        return Acceptable;
    // The same single replaced range the field itself reports to its delegate.
    const TextEdit edit = TextEdit::between(current, input);
    // Intermediate is never returned: Qt inputs let such text in, while Invalid makes them drop
    // the edit.
    return m_delegate->textFieldShouldChangeCharacters(m_field, edit.start, edit.length, edit.replacement)
               ? Acceptable
               : Invalid;
}
