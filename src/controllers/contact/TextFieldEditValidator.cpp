#include "TextFieldEditValidator.h"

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
    qsizetype prefix = 0;
    const qsizetype shorter = qMin(current.size(), input.size());
    while (prefix < shorter && current.at(prefix) == input.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix
           && current.at(current.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
        ++suffix;
    const QString replacement = input.mid(prefix, input.size() - prefix - suffix);
    return m_delegate->textFieldShouldChangeCharacters(m_field, int(prefix),
                                                       int(current.size() - prefix - suffix), replacement)
               ? Acceptable
               : Invalid;
}
