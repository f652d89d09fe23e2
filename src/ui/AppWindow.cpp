/*
 * Keeps a root screen with modals stacked over it, and a queue of alerts. A change of layers runs
 * in a fixed order: the old top starts to disappear, the layers change, layersChanged goes out,
 * then the new top starts to appear. Until makeKeyAndVisible() the layers change without those
 * appearance calls.
 */
#include "AppWindow.h"

#include "AlertController.h"
#include "ProgressOverlay.h"
#include "ViewController.h"

namespace {

QList<QPointer<AppWindow>> &windows()
{
    static QList<QPointer<AppWindow>> list;
    return list;
}

} // namespace

AppWindow::AppWindow(QObject *parent) : QObject(parent), m_modals(new ViewControllerListModel(this))
{
    windows().append(this);
}

AppWindow::~AppWindow()
{
    windows().removeAll(this);
    windows().removeAll(nullptr);
}

AppWindow *AppWindow::current()
{
    auto &list = windows();
    list.removeAll(nullptr);
    return list.isEmpty() ? nullptr : list.last().data();
}

void AppWindow::setRootViewController(ViewController *controller)
{
    if (m_root == controller)
        return;
    if (m_visible && topLayer())
        topLayer()->beginDisappearance(false);
    m_root = controller;
    // A controller that already has a parent keeps it; dismissModal() deletes only screens
    // parented to this window.
    if (controller && !controller->parent())
        controller->setParent(this);
    emit layersChanged();
    if (m_visible && topLayer())
        topLayer()->beginAppearance(false);
}

void AppWindow::makeKeyAndVisible()
{
    if (m_visible)
        return;
    m_visible = true;
    if (ViewController *top = topLayer())
        top->beginAppearance(false);
}

ViewController *AppWindow::topLayer() const
{
    // Without modals this asks for row -1, and relies on at() giving null there to fall through to
    // the root.
    if (ViewController *top = m_modals->at(m_modals->count() - 1))
        return top;
    return m_root;
}

void AppWindow::pushModal(ViewController *controller, bool animated)
{
    if (!controller || m_modals->indexOf(controller) >= 0)
        return;
    if (m_visible && topLayer())
        topLayer()->beginDisappearance(animated);
    if (!controller->parent())
        controller->setParent(this);
    m_modals->append(controller);
    emit layersChanged();
    if (m_visible)
        controller->beginAppearance(animated);
}

void AppWindow::dismissModal(ViewController *controller, bool animated)
{
    const int index = m_modals->indexOf(controller);
    if (index < 0)
        return;
    if (m_visible && topLayer())
        topLayer()->beginDisappearance(animated);
    // Dismissing a screen also takes away whatever it presented in turn.
    QList<QPointer<ViewController>> removed;
    // With A, B and C up, dismissing B collects B and C, and truncate(1) leaves A on top.
    for (int row = index; row < m_modals->count(); ++row)
        removed.append(m_modals->at(row));
    m_modals->truncate(index);
    if (ViewController *presenting = controller->m_presentingViewController)
        presenting->m_presentedViewController = nullptr;
    emit layersChanged();
    if (m_visible && topLayer())
        topLayer()->beginAppearance(animated);
    // Code run by the signal or the appearance calls may have destroyed a screen by now; its
    // QPointer then reads null.
    for (const auto &gone : removed) {
        if (gone && gone->parent() == this)
            gone->deleteLater();
    }
}

void AppWindow::presentAlert(AlertController *alert)
{
    if (!alert || m_alerts.contains(alert))
        return;
    alert->setParent(this);
    m_alerts.append(alert);
    // A later alert changes nothing on show: it waits until those ahead are answered.
    if (m_alerts.size() == 1)
        emit currentAlertChanged();
}

void AppWindow::respondToAlert(int index)
{
    if (m_alerts.isEmpty())
        return;
    if (AlertController *shown = m_alerts.first();
        index >= 0 && index < shown->actions().size() && shown->actions().at(index).keepsAlert) {
        if (const auto &handler = shown->actions().at(index).handler)
            handler();
        return;
    }
    // Taken off the queue before its handler runs, so an alert the handler presents goes behind
    // those waiting, or shows at once if there are none.
    AlertController *alert = m_alerts.takeFirst();
    emit currentAlertChanged();
    // An index outside the buttons, such as -1, closes the alert without running a handler.
    if (index >= 0 && index < alert->actions().size()) {
        if (const auto &handler = alert->actions().at(index).handler)
            handler();
    }
    alert->deleteLater();
}

ProgressOverlay *AppWindow::progressOverlay() const
{
    return &ProgressOverlay::shared();
}
