#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "ProgressOverlay.h"
#include "ViewController.h"
#include "ViewControllerListModel.h"

class AlertController;

// What is on screen: the root screen, the modal screens presented over it (topmost last), the
// alert being shown and the ones waiting, and the progress overlay. Only the topmost layer's
// screens count as appeared.
class AppWindow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app makes its window")
    Q_PROPERTY(ViewController *rootViewController READ rootViewController NOTIFY layersChanged)
    Q_PROPERTY(ViewControllerListModel *modalLayers READ modalLayers CONSTANT)
    Q_PROPERTY(AlertController *currentAlert READ currentAlert NOTIFY currentAlertChanged)
    Q_PROPERTY(ProgressOverlay *progressOverlay READ progressOverlay CONSTANT)

public:
    explicit AppWindow(QObject *parent = nullptr);
    ~AppWindow() override;

    // The window screens present on; the last one made that is still alive.
    static AppWindow *current();

    ViewController *rootViewController() const { return m_root; }
    void setRootViewController(ViewController *controller);
    // The root screen appears (first display).
    void makeKeyAndVisible();
    bool isVisible() const { return m_visible; }

    QList<ViewController *> modalViewControllers() const { return m_modals->controllers(); }
    ViewControllerListModel *modalLayers() const { return m_modals; }
    // The screen whose layer is on top.
    ViewController *topLayer() const;

    void pushModal(ViewController *controller, bool animated);
    void dismissModal(ViewController *controller, bool animated);

    void presentAlert(AlertController *alert);
    AlertController *currentAlert() const { return m_alerts.isEmpty() ? nullptr : m_alerts.first(); }
    int pendingAlertCount() const { return int(m_alerts.size()); }
    // The user pressed button `index` of the current alert: its handler runs, the alert closes
    // and the next one, if any, shows.
    Q_INVOKABLE void respondToAlert(int index);

    ProgressOverlay *progressOverlay() const;

signals:
    void layersChanged();
    void currentAlertChanged();

private:
    QPointer<ViewController> m_root;
    ViewControllerListModel *m_modals;
    QList<AlertController *> m_alerts;
    bool m_visible = false;
};
