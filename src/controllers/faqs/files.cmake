# The faqs tab: its controllers and cells, the illustration viewer, and their pages.
list(APPEND QUELVORA_SOURCES
    models/Faqs.h
    ui/PhotoViewerController.cpp ui/PhotoViewerController.h
    controllers/faqs/BDFPostPhotoViewerController.cpp controllers/faqs/BDFPostPhotoViewerController.h
    controllers/faqs/ButtonImageItem.cpp controllers/faqs/ButtonImageItem.h
    controllers/faqs/CloseGlyph.cpp controllers/faqs/CloseGlyph.h
    controllers/faqs/CustomPhotoCollectionViewCell.h
    controllers/faqs/FaqsViewController.cpp controllers/faqs/FaqsViewController.h
    controllers/faqs/ImageButton.h
    controllers/faqs/OverlayLabel.h
)
list(APPEND QUELVORA_QML
    qml/FaqsPage.qml
    qml/FaqsCard.qml
    qml/PhotoViewerPage.qml
    qml/PostPhotoViewerPage.qml
)
