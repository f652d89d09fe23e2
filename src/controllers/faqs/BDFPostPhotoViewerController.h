#pragma once

#include "ImageButton.h"
#include "ui/PhotoViewerController.h"

// The FAQ illustration full screen: the photo viewer with a close button in the top left
// corner (placed by its page), a white × drawn in code.
class BDFPostPhotoViewerController : public PhotoViewerController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The FAQ list opens it on an illustration")
    Q_PROPERTY(ImageButton *cancelButton READ cancelButton NOTIFY cancelButtonChanged)

public:
    static constexpr qreal kGlyphSide = 15;

    BDFPostPhotoViewerController(ImageView *referencedView, const QUrl &photoUrl,
                                 const QColor &placeholderColor, QObject *parent = nullptr);

    // Unset until the view loads.
    ImageButton *cancelButton() const { return m_cancelButton; }

    void cancelButtonTapped();

signals:
    void cancelButtonChanged();

protected:
    void viewDidLoad() override;

private:
    ImageButton *m_cancelButton = nullptr;
};
