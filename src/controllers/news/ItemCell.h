#pragma once

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the catalog picker: the name of one community, province or sector. ItemCellView.qml
// draws it.
class ItemCell : public TableViewCell
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the catalog picker")
    Q_PROPERTY(Label *nameLabel READ nameLabel CONSTANT)

public:
    static inline const QString kReuseIdentifier = QStringLiteral("cell");

    explicit ItemCell(QObject *parent = nullptr)
        : TableViewCell(kReuseIdentifier, parent),
          m_nameLabel(new Label(this))
    {}

    Label *nameLabel() const { return m_nameLabel; }

private:
    Label *m_nameLabel;
};
