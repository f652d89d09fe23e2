#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TextField;

// Lets a screen refuse an edit before it happens.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;
    // `start`/`length` is the replaced range of the current text (in UTF-16 units).
    virtual bool textFieldShouldChangeCharacters(TextField *field, int start, int length,
                                                 const QString &replacement)
    {
        Q_UNUSED(field)
        Q_UNUSED(start)
        Q_UNUSED(length)
        Q_UNUSED(replacement)
        return true;
    }
};

// A one-line text input, or a display of a chosen value when the page makes it read-only.
class TextField : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TextFieldOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY placeholderChanged)

public:
    using QObject::QObject;

    void setDelegate(TextFieldDelegate *delegate) { m_delegate = delegate; }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (m_text != text) {
            m_text = text;
            emit textChanged();
        }
    }
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder)
    {
        if (m_placeholder != placeholder) {
            m_placeholder = placeholder;
            emit placeholderChanged();
        }
    }

    // From the page: the user wants the text to become `proposed`. The edit is the change from
    // the current text to `proposed`; the delegate may refuse it, and then the text stays and
    // textChanged() tells the page to show it again. True when the edit was taken.
    Q_INVOKABLE bool userEdited(const QString &proposed);

signals:
    void textChanged();
    void placeholderChanged();

private:
    TextFieldDelegate *m_delegate = nullptr;
    QString m_text;
    QString m_placeholder;
};
