#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

// A scrolling area whose page keeps the focused input clear of the on-screen keyboard. Code
// moves it with setContentOffset(); the page carries the move out and reports where the user
// scrolled and how far the content is inset from the area's edges.
class ScrollView : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollViewOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(QPointF contentOffset READ contentOffset NOTIFY contentOffsetChanged)

public:
    using QObject::QObject;

    // The content's top-left corner in the area, as the platform counts it: the resting
    // offset is minus the inset, not zero.
    QPointF contentOffset() const { return m_contentOffset; }
    QMarginsF adjustedContentInset() const { return m_adjustedContentInset; }

    void setContentOffset(const QPointF &offset, bool animated)
    {
        m_contentOffset = offset;
        emit contentOffsetChanged();
        emit scrollRequested(offset.x(), offset.y(), animated);
    }

    // From the page.
    Q_INVOKABLE void userScrolled(qreal x, qreal y)
    {
        const QPointF offset(x, y);
        if (offset != m_contentOffset) {
            m_contentOffset = offset;
            emit contentOffsetChanged();
        }
    }
    Q_INVOKABLE void userSetContentInset(qreal left, qreal top, qreal right, qreal bottom)
    {
        m_adjustedContentInset = QMarginsF(left, top, right, bottom);
    }

signals:
    void contentOffsetChanged();
    // For the page: move the content so that its top-left corner is at (x, y).
    void scrollRequested(qreal x, qreal y, bool animated);

private:
    QPointF m_contentOffset;
    QMarginsF m_adjustedContentInset;
};
