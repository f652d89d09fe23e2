# The contact tab: its controllers, the outlets and the mail composer they need, and their pages.
list(APPEND QUELVORA_SOURCES
    controllers/contact/ContactForm.cpp controllers/contact/ContactForm.h
    controllers/contact/ContactViewController.cpp controllers/contact/ContactViewController.h
    controllers/contact/MailComposeViewController.cpp controllers/contact/MailComposeViewController.h
    controllers/contact/TextFieldEditValidator.cpp controllers/contact/TextFieldEditValidator.h
    platform/MailComposer.cpp platform/MailComposer.h
    ui/ScrollView.h
    ui/TextView.cpp ui/TextView.h
)
list(APPEND QUELVORA_QML
    qml/ContactPage.qml
    qml/MailComposePage.qml
)
