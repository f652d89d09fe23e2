#pragma once

#include "ImageButton.h"
#include "helpers/Localization.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// An unfolded FAQ row with its illustration: question, answer and picture, with a button over
// the picture that opens it full screen. FaqsExpandCellView.qml draws it.
class FaqsExpandCell : public TableViewCell
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the FAQ list")
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    // Whether the answer shows, in words, for screen readers.
    Q_PROPERTY(QString foldState READ foldState CONSTANT)
    Q_PROPERTY(Label *answerLabel READ answerLabel CONSTANT)
    Q_PROPERTY(ImageView *photoImageView READ photoImageView CONSTANT)
    Q_PROPERTY(ImageButton *imageButton READ imageButton CONSTANT)

public:
    static inline const QString kReuseIdentifier = QStringLiteral("cellExpand");

    explicit FaqsExpandCell(QObject *parent = nullptr)
        : TableViewCell(kReuseIdentifier, parent),
          m_titleLabel(new Label(this)),
          m_answerLabel(new Label(this)),
          m_photoImageView(new ImageView(this)),
          m_imageButton(new ImageButton(this))
    {}

    Label *titleLabel() const { return m_titleLabel; }
    QString foldState() const { return localized(QT_TRANSLATE_NOOP("Quelvora", "Desplegada")); }
    Label *answerLabel() const { return m_answerLabel; }
    ImageView *photoImageView() const { return m_photoImageView; }
    ImageButton *imageButton() const { return m_imageButton; }

private:
    Label *m_titleLabel;
    Label *m_answerLabel;
    ImageView *m_photoImageView;
    ImageButton *m_imageButton;
};
