/*
 * Groups the text and picture views of one news row so that QML can draw them. The constructor
 * creates each view as a child of the cell, and the cell offers getters but no setters, so a row
 * changes through its views and not by swapping one.
 */
#pragma once

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the news list: picture, title, description, date and source.
class NewDateCell : public TableViewCell
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the news list")
    Q_PROPERTY(ImageView *photoImageView READ photoImageView CONSTANT)
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(Label *descLabel READ descLabel CONSTANT)
    Q_PROPERTY(Label *dateLabel READ dateLabel CONSTANT)
    Q_PROPERTY(Label *sourceLabel READ sourceLabel CONSTANT)

public:
    // The constructor passes this to the base class, so cells of this type share one identifier.
    static inline const QString kReuseIdentifier = QStringLiteral("DateCell");

    explicit NewDateCell(QObject *parent = nullptr)
        : TableViewCell(kReuseIdentifier, parent),
          m_photoImageView(new ImageView(this)),
          m_titleLabel(new Label(this)),
          m_descLabel(new Label(this)),
          m_dateLabel(new Label(this)),
          m_sourceLabel(new Label(this))
    {}

    ImageView *photoImageView() const { return m_photoImageView; }
    Label *titleLabel() const { return m_titleLabel; }
    Label *descLabel() const { return m_descLabel; }
    Label *dateLabel() const { return m_dateLabel; }
    Label *sourceLabel() const { return m_sourceLabel; }

private:
    ImageView *m_photoImageView;
    Label *m_titleLabel;
    Label *m_descLabel;
    Label *m_dateLabel;
    Label *m_sourceLabel;
};
