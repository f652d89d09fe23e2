#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A text on a screen. A paragraph style, once set, holds until it is set again; a label without
// text takes none.
class Label : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LabelOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY hiddenChanged)
    Q_PROPERTY(bool hasParagraphStyle READ hasParagraphStyle NOTIFY paragraphStyleChanged)
    Q_PROPERTY(int alignment READ alignment NOTIFY paragraphStyleChanged)
    Q_PROPERTY(qreal lineSpacing READ lineSpacing NOTIFY paragraphStyleChanged)
    Q_PROPERTY(qreal lineHeightMultiple READ lineHeightMultiple NOTIFY paragraphStyleChanged)

public:
    // The paragraph alignments the screens use, left as 0 and centre as 1.
    enum Alignment { AlignLeft = 0, AlignCenter = 1 };
    Q_ENUM(Alignment)

    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    bool hasParagraphStyle() const { return m_hasParagraphStyle; }
    int alignment() const { return m_alignment; }
    qreal lineSpacing() const { return m_lineSpacing; }
    // 0: the font's own line height.
    qreal lineHeightMultiple() const { return m_lineHeightMultiple; }
    void setParagraphStyle(int alignment, qreal lineSpacing, qreal lineHeightMultiple);

signals:
    void textChanged();
    void hiddenChanged();
    void paragraphStyleChanged();

private:
    QString m_text;
    bool m_hidden = false;
    bool m_hasParagraphStyle = false;
    int m_alignment = AlignLeft;
    qreal m_lineSpacing = 0;
    qreal m_lineHeightMultiple = 0;
};
