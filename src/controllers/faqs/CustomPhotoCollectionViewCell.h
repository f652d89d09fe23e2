#pragma once

#include "OverlayLabel.h"
#include "ui/PhotoViewerController.h"

// The FAQ viewer's page: the picture, with a label over its top right corner that nothing
// fills yet, kept so a caption can be added without touching the page's layout.
class CustomPhotoCollectionViewCell : public PhotoPageCell
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The photo viewer makes its pages")
    Q_PROPERTY(OverlayLabel *extraLabel READ extraLabel CONSTANT)

public:
    explicit CustomPhotoCollectionViewCell(QObject *parent = nullptr) : PhotoPageCell(parent)
    {
        commonSetup();
    }

    OverlayLabel *extraLabel() const { return m_extraLabel; }

private:
    void commonSetup()
    {
        if (m_extraLabel)
            return;
        m_extraLabel = new OverlayLabel(this);
        m_extraLabel->setTextAlignment(OverlayLabel::TextAlignmentRight);
        m_extraLabel->setTextColor(Qt::white);
        m_extraLabel->setFontSize(15);
    }

    OverlayLabel *m_extraLabel = nullptr;
};
