/*
 * Keeps a search field's text, placeholder, cancel button and focus, and passes user actions on to
 * an optional delegate. Setters emit their signal only on a real change. The user's edits and
 * focus changes are stored first and then reported, so the delegate reads the new state from the
 * bar.
 */
#include "SearchBar.h"

void SearchBar::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    if (m_placeholder == placeholder)
        return;
    m_placeholder = placeholder;
    emit placeholderChanged();
}

void SearchBar::setShowsCancelButton(bool shows)
{
    if (m_showsCancelButton == shows)
        return;
    m_showsCancelButton = shows;
    emit showsCancelButtonChanged();
}

void SearchBar::becomeFirstResponder()
{
    // Takes the same path as a focus report from the page, so the delegate hears of focus moved by
    // code too. A repeated report of the same state stops at the equality check.
    userFocusChanged(true);
}

void SearchBar::resignFirstResponder()
{
    userFocusChanged(false);
}

void SearchBar::userEditedText(const QString &text)
{
    if (m_text == text)
        return;
    setText(text);
    if (m_delegate)
        m_delegate->searchBarTextDidChange(this, text);
}

void SearchBar::userFocusChanged(bool focused)
{
    if (m_firstResponder == focused)
        return;
    m_firstResponder = focused;
    emit firstResponderChanged();
    if (!m_delegate)
        return;
    if (focused)
        m_delegate->searchBarTextDidBeginEditing(this);
    else
        m_delegate->searchBarTextDidEndEditing(this);
}

void SearchBar::userPressedSearch()
{
    if (m_delegate)
        m_delegate->searchBarSearchButtonClicked(this);
}

void SearchBar::userPressedCancel()
{
    if (m_delegate)
        m_delegate->searchBarCancelButtonClicked(this);
}
