/*
 * Ties the refreshing flag to a count of loads: beginRefreshing() raises it, and the loadEnded()
 * that leaves the count at zero drops it.
 */
#include "RefreshControl.h"

void RefreshControl::setTitles(const Titles &titles)
{
    m_titles = titles;
    emit titlesChanged();
}

bool RefreshControl::beginRefreshing()
{
    if (m_refreshing || m_loadsOut > 0)
        return false;
    m_refreshing = true;
    emit refreshingChanged();
    return true;
}

void RefreshControl::loadStarted()
{
    ++m_loadsOut;
}

void RefreshControl::loadEnded()
{
    // An end without a start cannot take the count below zero.
    if (m_loadsOut > 0)
        --m_loadsOut;
    if (m_loadsOut == 0 && m_refreshing) {
        m_refreshing = false;
        emit refreshingChanged();
    }
}
