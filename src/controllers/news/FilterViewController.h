#pragma once

#include "controllers/news/SearchViewControllerDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <QString>

// The news framing screen: the community, province and sector the news list asks for. It edits
// a working copy of the saved framing through the catalog picker, and only the reset button
// writes it back (and has the news list reload); leaving by back drops the edits.
class FilterViewController : public ViewController, public SearchViewControllerDelegate
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(Label *subtitleLabel READ subtitleLabel CONSTANT)
    Q_PROPERTY(Label *comunidadLabel READ comunidadLabel CONSTANT)
    Q_PROPERTY(Label *provinciaLabel READ provinciaLabel CONSTANT)
    Q_PROPERTY(Label *sectorLabel READ sectorLabel CONSTANT)
    Q_PROPERTY(TextField *comunidadTextField READ comunidadTextField CONSTANT)
    Q_PROPERTY(TextField *provinciaTextField READ provinciaTextField CONSTANT)
    Q_PROPERTY(TextField *sectorTextField READ sectorTextField CONSTANT)
    Q_PROPERTY(Label *resetLabel READ resetLabel CONSTANT)
    Q_PROPERTY(Button *resetButton READ resetButton CONSTANT)

public:
    // The tags of the three picker buttons.
    enum Level { ComunidadLevel = 0, ProvinciaLevel = 1, SectorLevel = 2 };
    Q_ENUM(Level)

    explicit FilterViewController(QObject *parent = nullptr);

    Label *titleLabel() const { return m_titleLabel; }
    Label *subtitleLabel() const { return m_subtitleLabel; }
    Label *comunidadLabel() const { return m_comunidadLabel; }
    Label *provinciaLabel() const { return m_provinciaLabel; }
    Label *sectorLabel() const { return m_sectorLabel; }
    TextField *comunidadTextField() const { return m_comunidadTextField; }
    TextField *provinciaTextField() const { return m_provinciaTextField; }
    TextField *sectorTextField() const { return m_sectorTextField; }
    Label *resetLabel() const { return m_resetLabel; }
    Button *resetButton() const { return m_resetButton; }

    // The working copy: decimal ids, or the empty text for "all" at that level, and the names
    // the picker gave. A name means nothing while its id is empty.
    QString idComunidad() const { return m_idComunidad; }
    QString idProvincia() const { return m_idProvincia; }
    QString idSector() const { return m_idSector; }
    QString nombreComunidad() const { return m_nombreComunidad; }
    QString nombreProvincia() const { return m_nombreProvincia; }
    QString nombreSector() const { return m_nombreSector; }

    // A picker button was pressed; `tag` is one of Level.
    Q_INVOKABLE void search(int tag);
    // Saves the working copy, tells the news list to reload, and closes.
    Q_INVOKABLE void reset();
    // Closes without saving.
    Q_INVOKABLE void back();

    void didSelectItem(const QString &type, qint64 id, const QString &name) override;

protected:
    void viewDidLoad() override;

private:
    // Off the top of its stack: popped already, or covered by a picker.
    bool isLeaving() const;
    void openPicker(const QString &type, qint64 idType);
    void showComunidad();
    void showProvincia();
    void showSector(const QString &allText);

    Label *m_titleLabel;
    Label *m_subtitleLabel;
    Label *m_comunidadLabel;
    Label *m_provinciaLabel;
    Label *m_sectorLabel;
    TextField *m_comunidadTextField;
    TextField *m_provinciaTextField;
    TextField *m_sectorTextField;
    Label *m_resetLabel;
    Button *m_resetButton;

    QString m_idComunidad;
    QString m_idProvincia;
    QString m_idSector;
    QString m_nombreComunidad;
    QString m_nombreProvincia;
    QString m_nombreSector;
};
