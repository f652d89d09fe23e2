# The contact tab: its controllers and cells, and their pages.
list(APPEND QUELVORA_SOURCES
    controllers/contact/ContactViewController.cpp controllers/contact/ContactViewController.h
)
list(APPEND QUELVORA_QML
    qml/ContactPage.qml
)
