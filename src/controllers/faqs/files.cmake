# The faqs tab: its controllers and cells, and their pages.
list(APPEND QUELVORA_SOURCES
    controllers/faqs/FaqsViewController.cpp controllers/faqs/FaqsViewController.h
)
list(APPEND QUELVORA_QML
    qml/FaqsPage.qml
)
