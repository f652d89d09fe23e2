#pragma once

#include "ui/Label.h"

#include <QColor>

// A label over a picture, with the alignment, colour and font size its screen gives it; where it
// sits is its page's business.
class OverlayLabel : public Label
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(int textAlignment READ textAlignment NOTIFY styleChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY styleChanged)
    Q_PROPERTY(qreal fontSize READ fontSize NOTIFY styleChanged)

public:
    // Left, centre and right as 0, 1 and 2, the values the screens were first written with.
    enum TextAlignment { TextAlignmentLeft = 0, TextAlignmentCenter = 1, TextAlignmentRight = 2 };
    Q_ENUM(TextAlignment)

    using Label::Label;

    int textAlignment() const { return m_textAlignment; }
    void setTextAlignment(int alignment) { update(m_textAlignment, alignment); }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { update(m_textColor, color); }
    qreal fontSize() const { return m_fontSize; }
    void setFontSize(qreal points) { update(m_fontSize, points); }

signals:
    void styleChanged();

private:
    template<typename T>
    void update(T &field, const T &value)
    {
        if (field != value) {
            field = value;
            emit styleChanged();
        }
    }

    int m_textAlignment = TextAlignmentLeft;
    QColor m_textColor = Qt::black;
    qreal m_fontSize = 17;
};
