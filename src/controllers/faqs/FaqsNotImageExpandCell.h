#pragma once

#include "helpers/Localization.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// An unfolded FAQ row of a question without illustration: question and answer.
// FaqsNotImageExpandCellView.qml draws it.
class FaqsNotImageExpandCell : public TableViewCell
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the FAQ list")
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    // Whether the answer shows, in words, for screen readers.
    Q_PROPERTY(QString foldState READ foldState CONSTANT)
    Q_PROPERTY(Label *answerLabel READ answerLabel CONSTANT)

public:
    static inline const QString kReuseIdentifier = QStringLiteral("cellNotIImageExpand");

    explicit FaqsNotImageExpandCell(QObject *parent = nullptr)
        : TableViewCell(kReuseIdentifier, parent),
          m_titleLabel(new Label(this)),
          m_answerLabel(new Label(this))
    {}

    Label *titleLabel() const { return m_titleLabel; }
    QString foldState() const { return localized(QT_TRANSLATE_NOOP("Quelvora", "Desplegada")); }
    Label *answerLabel() const { return m_answerLabel; }

private:
    Label *m_titleLabel;
    Label *m_answerLabel;
};
