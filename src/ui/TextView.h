#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TextView;

// Lets a screen refuse an edit of a text view before it happens.
class TextViewDelegate
{
public:
    virtual ~TextViewDelegate() = default;
    // `start`/`length` is the replaced range of the current text (in UTF-16 units).
    virtual bool textViewShouldChangeText(TextView *view, int start, int length, const QString &replacement)
    {
        Q_UNUSED(view)
        Q_UNUSED(start)
        Q_UNUSED(length)
        Q_UNUSED(replacement)
        return true;
    }
};

// A text input of several lines, with a placeholder shown while it is empty.
class TextView : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TextViewOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY placeholderChanged)

public:
    using QObject::QObject;

    void setDelegate(TextViewDelegate *delegate) { m_delegate = delegate; }

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder);

    // From the page: the user wants the text to become `proposed`. The delegate may refuse the
    // edit; then the text stays and textChanged() tells the page to show it again. True when
    // the edit was taken.
    Q_INVOKABLE bool userEdited(const QString &proposed);

signals:
    void textChanged();
    void placeholderChanged();

private:
    TextViewDelegate *m_delegate = nullptr;
    QString m_text;
    QString m_placeholder;
};
