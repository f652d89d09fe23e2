#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SearchBar;

// What a screen hears from its search field.
class SearchBarDelegate
{
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarTextDidBeginEditing(SearchBar *searchBar) { Q_UNUSED(searchBar) }
    virtual void searchBarTextDidEndEditing(SearchBar *searchBar) { Q_UNUSED(searchBar) }
    virtual void searchBarTextDidChange(SearchBar *searchBar, const QString &text)
    {
        Q_UNUSED(searchBar)
        Q_UNUSED(text)
    }
    virtual void searchBarSearchButtonClicked(SearchBar *searchBar) { Q_UNUSED(searchBar) }
    virtual void searchBarCancelButtonClicked(SearchBar *searchBar) { Q_UNUSED(searchBar) }
};

// A search field. The page forwards what the user does (typing, the search key, focus); code
// that sets the text does not count as typing.
class SearchBar : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchBarOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY placeholderChanged)
    Q_PROPERTY(bool showsCancelButton READ showsCancelButton NOTIFY showsCancelButtonChanged)
    Q_PROPERTY(bool firstResponder READ isFirstResponder NOTIFY firstResponderChanged)

public:
    using QObject::QObject;

    void setDelegate(SearchBarDelegate *delegate) { m_delegate = delegate; }

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder);
    bool showsCancelButton() const { return m_showsCancelButton; }
    void setShowsCancelButton(bool shows);
    bool isFirstResponder() const { return m_firstResponder; }
    // Asks for the keyboard focus (the keyboard comes up) or gives it back.
    void becomeFirstResponder();
    void resignFirstResponder();

    // From the page.
    Q_INVOKABLE void userEditedText(const QString &text);
    Q_INVOKABLE void userFocusChanged(bool focused);
    Q_INVOKABLE void userPressedSearch();
    Q_INVOKABLE void userPressedCancel();

signals:
    void textChanged();
    void placeholderChanged();
    void showsCancelButtonChanged();
    void firstResponderChanged();

private:
    SearchBarDelegate *m_delegate = nullptr;
    QString m_text;
    QString m_placeholder;
    bool m_showsCancelButton = false;
    bool m_firstResponder = false;
};
