#pragma once

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of one type's publications: cover, title and the button that names what a tap does.
// The button has no action of its own; tapping anywhere on the row opens the publication.
class PublicationDetailCell : public TableViewCell
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the publication list")
    Q_PROPERTY(ImageView *photoImageView READ photoImageView CONSTANT)
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(Button *goBottom READ goBottom CONSTANT)

public:
    static inline const QString kReuseIdentifier = QStringLiteral("cell");

    explicit PublicationDetailCell(QObject *parent = nullptr)
        : TableViewCell(kReuseIdentifier, parent),
          m_photoImageView(new ImageView(this)),
          m_titleLabel(new Label(this)),
          m_goBottom(new Button(this))
    {}

    ImageView *photoImageView() const { return m_photoImageView; }
    Label *titleLabel() const { return m_titleLabel; }
    Button *goBottom() const { return m_goBottom; }

private:
    ImageView *m_photoImageView;
    Label *m_titleLabel;
    Button *m_goBottom;
};
