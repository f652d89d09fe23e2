#pragma once

#include "ui/ViewController.h"

#include "ui/Label.h"

#include <QTimer>

// The start screen: the app's name and mark while the three catalogs are fetched afresh, then
// the tab bar, 2.0 s after the screen loaded, whatever the state of the requests.
class SplashViewController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(Label *nameLabel READ nameLabel CONSTANT)
    Q_PROPERTY(Label *taglineLabel READ taglineLabel CONSTANT)

public:
    static constexpr int kTabbarDelayMs = 2000;

    explicit SplashViewController(QObject *parent = nullptr);

    Label *nameLabel() const { return m_nameLabel; }
    Label *taglineLabel() const { return m_taglineLabel; }
    QTimer *timerTabbar() const { return m_timerTabbar; }

    // The timer's action.
    void setupView();

    // Sends the request of the catalog under `key` and stores its reply. The storing does not
    // depend on this screen: a reply that comes after the screen has gone is stored all the same.
    void refreshCatalog(const QString &key);

signals:
    // A catalog reply was handled, stored or not; for the self-test start.
    void catalogReplyHandled(const QString &key, bool stored);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    Label *m_nameLabel;
    Label *m_taglineLabel;
    QTimer *m_timerTabbar;
};
