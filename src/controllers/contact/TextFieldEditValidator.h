#pragma once

#include <QValidator>

class TextField;
class TextFieldDelegate;

// Puts a text field's delegate in front of the input itself, so an edit the delegate refuses
// never shows, not even for a moment, and a paste is taken or dropped whole.
class TextFieldEditValidator : public QValidator
{
    Q_OBJECT

public:
    TextFieldEditValidator(TextField *field, TextFieldDelegate *delegate, QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;

private:
    TextField *m_field;
    TextFieldDelegate *m_delegate;
};
