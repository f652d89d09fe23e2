# The publications tab: its controllers and cells, and their pages.
list(APPEND QUELVORA_SOURCES
    controllers/publications/PublicationViewController.cpp controllers/publications/PublicationViewController.h
)
list(APPEND QUELVORA_QML
    qml/PublicationPage.qml
)
