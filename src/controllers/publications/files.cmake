# The publications tab: its controllers and cells, and their pages.
list(APPEND QUELVORA_SOURCES
    models/Publication.h
    models/PublicationDetail.h
    controllers/publications/PublicationCell.h
    controllers/publications/PublicationViewController.cpp controllers/publications/PublicationViewController.h
    controllers/publications/PublicationDetailCell.h
    controllers/publications/PubliListViewController.cpp controllers/publications/PubliListViewController.h
)
list(APPEND QUELVORA_QML
    qml/PublicationPage.qml
    qml/PublicationCellView.qml
    qml/PubliListPage.qml
    qml/PublicationDetailCellView.qml
)
list(APPEND QUELVORA_ASSETS
    assets/publications/ico_anuarios.svg
    assets/publications/ico_boletines.svg
    assets/publications/ico_fichas.svg
    assets/publications/ico_folletos.svg
    assets/publications/ico_guias.svg
    assets/publications/ico_manuales.svg
    assets/publications/ico_monograficos.svg
)
