/*
 * Bundles a label, a background view and an image view into one table cell, which QML reaches
 * through constant properties.
 */
#pragma once

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/View.h"

// A row of the publication types: the type's name beside its icon, on a framed background.
class PublicationCell : public TableViewCell
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the publication types list")
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(View *bkView READ bkView CONSTANT)
    Q_PROPERTY(ImageView *iconImageView READ iconImageView CONSTANT)

public:
    static inline const QString kReuseIdentifier = QStringLiteral("cell");

    // The parts are QObject children of the cell and are deleted with it, so a pointer taken from
    // an accessor must not outlive the cell.
    explicit PublicationCell(QObject *parent = nullptr)
        : TableViewCell(kReuseIdentifier, parent),
          m_titleLabel(new Label(this)),
          m_bkView(new View(this)),
          m_iconImageView(new ImageView(this))
    {}

    Label *titleLabel() const { return m_titleLabel; }
    View *bkView() const { return m_bkView; }
    ImageView *iconImageView() const { return m_iconImageView; }

private:
    Label *m_titleLabel;
    View *m_bkView;
    ImageView *m_iconImageView;
};
