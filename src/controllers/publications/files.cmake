# The publications tab: its controllers and their pages with their row delegates.
list(APPEND QUELVORA_SOURCES
    models/Publication.h
    models/PublicationDetail.h
    controllers/publications/PublicationViewController.cpp controllers/publications/PublicationViewController.h
    controllers/publications/PubliListViewController.cpp controllers/publications/PubliListViewController.h
)
list(APPEND QUELVORA_QML
    qml/PublicationPage.qml
    qml/PublicationCell.qml
    qml/PubliListPage.qml
    qml/PublicationDetailCell.qml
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
