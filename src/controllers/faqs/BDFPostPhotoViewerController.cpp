/*
 * Adds a close button and its own page cell to the photo viewer. Both are set up when the view
 * loads, and a tap on the button dismisses the viewer with animation.
 */
#include "BDFPostPhotoViewerController.h"

#include "CloseGlyph.h"
#include "CustomPhotoCollectionViewCell.h"

BDFPostPhotoViewerController::BDFPostPhotoViewerController(ImageView *referencedView, const QUrl &photoUrl,
                                                           const QColor &placeholderColor, QObject *parent)
    : PhotoViewerController(referencedView, photoUrl, placeholderColor, QStringLiteral("PostPhotoViewerPage"),
                            parent)
{}

void BDFPostPhotoViewerController::viewDidLoad()
{
    PhotoViewerController::viewDidLoad();
    registerPageCellClass([](QObject *parent) { return new CustomPhotoCollectionViewCell(parent); });

    m_cancelButton = new ImageButton(this);
    m_cancelButton->setImage(closeGlyphImage(QSizeF(kGlyphSide, kGlyphSide), Qt::white));
    connect(m_cancelButton, &Button::tapped, this, &BDFPostPhotoViewerController::cancelButtonTapped);
    m_cancelButton->setHidden(false);
    // Sent last, so a page that read a null button before loading now reads one with its image and
    // tap handler already in place.
    emit cancelButtonChanged();
}

void BDFPostPhotoViewerController::cancelButtonTapped()
{
    dismiss(true);
}
