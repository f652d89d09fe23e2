#pragma once

#include "controllers/contact/ContactForm.h"
#include "controllers/contact/MailComposeViewController.h"
#include "controllers/news/SearchViewControllerDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/View.h"
#include "ui/ViewController.h"

#include <QValidator>

class MailComposer;

// The contact form, root of its tab: e-mail, company size, CNAE, community (from the catalog
// picker) and the enquiry. Send checks them in order, stopping at the first problem with its
// alert, and when all pass opens a message to the office in the user's mail program. What was
// typed stays through tab switches, the picker and alerts, and goes only once the mail program
// has taken the message.
class ContactViewController : public ViewController,
                              public TextFieldDelegate,
                              public TextViewDelegate,
                              public MailComposeViewControllerDelegate,
                              public SearchViewControllerDelegate
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(ScrollView *scrollView READ scrollView CONSTANT)
    Q_PROPERTY(Label *infoLabel READ infoLabel CONSTANT)
    Q_PROPERTY(Label *formLabel READ formLabel CONSTANT)
    Q_PROPERTY(TextField *emailTextField READ emailTextField CONSTANT)
    Q_PROPERTY(TextField *numTextField READ numTextField CONSTANT)
    Q_PROPERTY(TextField *cnaeTextField READ cnaeTextField CONSTANT)
    Q_PROPERTY(TextField *comunidadTextField READ comunidadTextField CONSTANT)
    Q_PROPERTY(TextView *consultaTextView READ consultaTextView CONSTANT)
    Q_PROPERTY(View *emailView READ emailView CONSTANT)
    Q_PROPERTY(View *numView READ numView CONSTANT)
    Q_PROPERTY(View *cnaeView READ cnaeView CONSTANT)
    Q_PROPERTY(View *comunidadView READ comunidadView CONSTANT)
    Q_PROPERTY(View *consultaView READ consultaView CONSTANT)
    Q_PROPERTY(Button *sendButton READ sendButton CONSTANT)
    // What the community field is, for its caption and for screen readers once it holds a choice.
    Q_PROPERTY(QString comunidadName READ comunidadName CONSTANT)
    // Every field must be filled for the form to go: screen readers say so of each.
    Q_PROPERTY(QString requiredDescription READ requiredDescription CONSTANT)
    // The length limit of the e-mail, size and CNAE inputs, for the page's fields.
    Q_PROPERTY(QValidator *emailValidator READ emailValidator CONSTANT)
    Q_PROPERTY(QValidator *numValidator READ numValidator CONSTANT)
    Q_PROPERTY(QValidator *cnaeValidator READ cnaeValidator CONSTANT)

public:
    // Characters as the user sees them: "é" typed as e plus an accent, or a flag, is one.
    static constexpr int kMaxFieldLength = 100;

    explicit ContactViewController(QObject *parent = nullptr);

    ScrollView *scrollView() const { return m_scrollView; }
    Label *infoLabel() const { return m_infoLabel; }
    Label *formLabel() const { return m_formLabel; }
    TextField *emailTextField() const { return m_emailTextField; }
    TextField *numTextField() const { return m_numTextField; }
    TextField *cnaeTextField() const { return m_cnaeTextField; }
    TextField *comunidadTextField() const { return m_comunidadTextField; }
    TextView *consultaTextView() const { return m_consultaTextView; }
    View *emailView() const { return m_emailView; }
    View *numView() const { return m_numView; }
    View *cnaeView() const { return m_cnaeView; }
    View *comunidadView() const { return m_comunidadView; }
    View *consultaView() const { return m_consultaView; }
    Button *sendButton() const { return m_sendButton; }
    QString comunidadName() const { return m_comunidadName; }
    QString requiredDescription() const { return m_requiredDescription; }
    QValidator *emailValidator() const { return m_emailValidator; }
    QValidator *numValidator() const { return m_numValidator; }
    QValidator *cnaeValidator() const { return m_cnaeValidator; }

    // The desktop's own unless set; not owned.
    void setMailComposer(MailComposer *composer) { m_composer = composer; }

    // The button over the community field.
    Q_INVOKABLE void search();
    // The send button.
    Q_INVOKABLE void send();

    void didSelectItem(const QString &type, qint64 id, const QString &name) override;
    bool textFieldShouldChangeCharacters(TextField *field, int start, int length,
                                         const QString &replacement) override;
    void mailComposeControllerDidFinish(MailComposeViewController *controller,
                                        MailComposeResult result) override;

    // The number of characters a person sees in `text`.
    static qsizetype perceivedLength(const QString &text);

signals:
    // For the page: take the focus from the inputs, so the keyboard goes.
    void endEditing();

protected:
    void viewDidLoad() override;

private:
    ContactForm form() const;
    void clearForm();
    bool validateForm();
    void composeMail();
    void alert(const char *messageKey);

    ScrollView *m_scrollView;
    Label *m_infoLabel;
    Label *m_formLabel;
    TextField *m_emailTextField;
    TextField *m_numTextField;
    TextField *m_cnaeTextField;
    TextField *m_comunidadTextField;
    TextView *m_consultaTextView;
    View *m_emailView;
    View *m_numView;
    View *m_cnaeView;
    View *m_comunidadView;
    View *m_consultaView;
    Button *m_sendButton;
    QValidator *m_emailValidator;
    QValidator *m_numValidator;
    QValidator *m_cnaeValidator;

    QString m_comunidadName;
    QString m_requiredDescription;

    MailComposer *m_composer;
    // Send was pressed and the desktop has not yet said whether it has a mail program.
    bool m_askingForMailProgram = false;
};
