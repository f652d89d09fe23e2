/*
 * Holds a label's text, visibility and paragraph style, and signals QML when they are set.
 */
#include "Label.h"

void Label::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void Label::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    emit hiddenChanged();
}

void Label::setParagraphStyle(int alignment, qreal lineSpacing, qreal lineHeightMultiple)
{
    // Not compared with the old values: the same style again still emits.
    m_hasParagraphStyle = true;
    m_alignment = alignment;
    m_lineSpacing = lineSpacing;
    m_lineHeightMultiple = lineHeightMultiple;
    emit paragraphStyleChanged();
}
