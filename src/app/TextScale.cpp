/*
 * Keeps one text size in per cent for the whole app, read from the preferences and changed by
 * stepping through kSteps or by Ctrl and the wheel. User changes go through choose(), which
 * applies and then stores them; reading the preference only applies. Both end in setPercent(),
 * which emits changed() when the value differs.
 */
#include "TextScale.h"

#include "helpers/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

#include <QEvent>
#include <QJSEngine>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>

TextScale::TextScale()
{
    readPreference();
}

TextScale &TextScale::shared()
{
    static TextScale scale;
    return scale;
}

TextScale *TextScale::create(QQmlEngine *, QJSEngine *)
{
    TextScale *scale = &shared();
    // The object is a static, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(scale, QJSEngine::CppOwnership);
    return scale;
}

void TextScale::reload()
{
    shared().readPreference();
}

// Accepts any whole number from the first to the last step, ends included, even one that is not
// itself a step; spaces around it are ignored.
std::optional<int> TextScale::parse(const QString &text)
{
    bool ok = false;
    const int percent = text.trimmed().toInt(&ok);
    if (!ok || percent < kSteps.front() || percent > kSteps.back())
        return std::nullopt;
    return percent;
}

void TextScale::readPreference()
{
    const PreferenceStore &store = PreferenceStore::standard();
    int percent = kNormal;
    if (store.contains(PreferenceKeys::textScale)) {
        // A list or a value of another kind reads as no text, and so as a wrong one.
        const QString stored = store.stringForKey(PreferenceKeys::textScale).value_or(QString());
        if (const auto parsed = parse(stored)) {
            percent = *parsed;
        } else {
            std::fprintf(stderr,
                         "quelvora-prl: the preference text_scale=%s is not a text size from %d to %d "
                         "(per cent); text is shown at %d %%\n",
                         qUtf8Printable(stored), kSteps.front(), kSteps.back(), kNormal);
        }
    }
    setPercent(percent);
}

void TextScale::setPercent(int percent)
{
    // Without this check, listeners would be told of a change when the same size is set again.
    if (percent == m_percent)
        return;
    m_percent = percent;
    emit changed();
}

void TextScale::enlarge()
{
    // The first step strictly above the current size, so a size between two steps moves to the
    // upper one; at the largest nothing happens or is stored.
    const auto above = std::upper_bound(kSteps.cbegin(), kSteps.cend(), m_percent);
    if (above != kSteps.cend())
        choose(*above);
}

void TextScale::reduce()
{
    // lower_bound finds the first step not below the current size, so the one before it is the
    // next smaller; at the smallest there is none.
    const auto below = std::lower_bound(kSteps.cbegin(), kSteps.cend(), m_percent);
    if (below != kSteps.cbegin())
        choose(*std::prev(below));
}

void TextScale::reset()
{
    // Written even when the size is 100 already: a wrong value in the file goes with it.
    choose(kNormal);
}

void TextScale::choose(int percent)
{
    setPercent(percent);
    PreferenceStore &store = PreferenceStore::standard();
    store.setObject(QString::number(percent), PreferenceKeys::textScale);
    store.synchronize();
}

void TextScale::followWheel(QWindow *window)
{
    window->installEventFilter(this);
}

bool TextScale::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    // A wheel turn without Ctrl goes on to the window as usual and drops any part of a notch
    // gathered so far.
    if (!(wheel->modifiers() & Qt::ControlModifier)) {
        m_wheelAngle = 0;
        return false;
    }
    // 120 is one notch of a mouse wheel.
    m_wheelAngle += wheel->angleDelta().y();
    // Fine-grained wheels send parts of a notch, so the angle is summed: eight turns of 15 make
    // one step, while a single 300 makes two and leaves 60.
    while (m_wheelAngle >= 120) {
        m_wheelAngle -= 120;
        enlarge();
    }
    while (m_wheelAngle <= -120) {
        m_wheelAngle += 120;
        reduce();
    }
    wheel->accept();
    return true;
}
