/*
 * Works out which button of an alert plays which part by searching the actions in the order they
 * were added; the answer is an index, or -1 for none.
 */
#include "AlertController.h"

AlertController::AlertController(const QString &title, const QString &message, QObject *parent)
    : QObject(parent),
      m_title(title),
      m_message(message)
{}

QStringList AlertController::actionTitles() const
{
    QStringList titles;
    for (const Action &action : m_actions)
        titles.append(action.title);
    return titles;
}

void AlertController::setActionTitle(int index, const QString &title)
{
    // The same title again also returns here, so nothing is emitted for it.
    if (index < 0 || index >= m_actions.size() || m_actions.at(index).title == title)
        return;
    m_actions[index].title = title;
    emit actionTitlesChanged();
}

int AlertController::cancelActionIndex() const
{
    for (qsizetype i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i).style == ActionStyle::Cancel)
            return int(i);
    }
    return -1;
}

int AlertController::escapeActionIndex() const
{
    const int cancel = cancelActionIndex();
    if (cancel >= 0)
        return cancel;
    // A lone button of any style gives 0; two buttons without a cancel give -1.
    return m_actions.size() == 1 ? 0 : -1;
}

int AlertController::defaultActionIndex() const
{
    for (qsizetype i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i).style == ActionStyle::Default)
            return int(i);
    }
    // No button has the default style here: destructive then cancel gives 1, two destructive ones
    // give 0.
    const int cancel = cancelActionIndex();
    if (cancel >= 0)
        return cancel;
    return m_actions.isEmpty() ? -1 : 0;
}
