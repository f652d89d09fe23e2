# The news tab: its controllers and cells, and their pages.
list(APPEND QUELVORA_SOURCES
    controllers/news/DateUtil.cpp controllers/news/DateUtil.h
    controllers/news/FilterViewController.cpp controllers/news/FilterViewController.h
    controllers/news/NewsViewController.cpp controllers/news/NewsViewController.h
    controllers/news/SearchViewController.cpp controllers/news/SearchViewController.h
    controllers/news/SearchViewControllerDelegate.h
    controllers/news/StoredCatalog.h
)
list(APPEND QUELVORA_QML
    qml/NewsPage.qml
    qml/NewDateCell.qml
    qml/FilterPage.qml
    qml/SearchPage.qml
    qml/ItemCell.qml
)
