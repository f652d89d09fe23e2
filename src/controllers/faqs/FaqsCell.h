#pragma once

#include "helpers/Localization.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A folded FAQ row: the question alone. FaqsCellView.qml draws it.
class FaqsCell : public TableViewCell
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the FAQ list")
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    // Whether the answer shows, in words, for screen readers.
    Q_PROPERTY(QString foldState READ foldState CONSTANT)

public:
    static inline const QString kReuseIdentifier = QStringLiteral("cell");

    explicit FaqsCell(QObject *parent = nullptr)
        : TableViewCell(kReuseIdentifier, parent),
          m_titleLabel(new Label(this))
    {}

    Label *titleLabel() const { return m_titleLabel; }
    QString foldState() const { return localized(QT_TRANSLATE_NOOP("Quelvora", "Plegada")); }

private:
    Label *m_titleLabel;
};
