/*
 * Keeps two tables, scene factories and segues, both keyed by identifier, and builds screens from
 * them on demand. A segue names its destination by scene identifier, which is looked up only when
 * the segue is made, so the two can be registered in either order.
 */
#include "Storyboard.h"

#include "ViewController.h"

Storyboard &Storyboard::main()
{
    static Storyboard storyboard;
    return storyboard;
}

Storyboard *Storyboard::named(const QString &name)
{
    return name == QLatin1String("Main") ? &main() : nullptr;
}

void Storyboard::registerScene(const QString &identifier, Factory factory)
{
    m_scenes.insert(identifier, std::move(factory));
}

void Storyboard::registerSegue(const QString &identifier, const QString &destinationScene,
                               StoryboardSegue::Kind kind)
{
    // Registering an identifier again replaces its earlier entry.
    m_segues.insert(identifier, Segue{destinationScene, kind});
}

void Storyboard::clear()
{
    m_scenes.clear();
    m_segues.clear();
    m_initialScene.clear();
}

ViewController *Storyboard::instantiateViewController(const QString &identifier) const
{
    const auto found = m_scenes.constFind(identifier);
    return found == m_scenes.cend() ? nullptr : (*found)();
}

ViewController *Storyboard::instantiateInitialViewController() const
{
    return instantiateViewController(m_initialScene);
}

std::optional<StoryboardSegue> Storyboard::makeSegue(const QString &identifier, ViewController *source) const
{
    const auto found = m_segues.constFind(identifier);
    if (found == m_segues.cend())
        return std::nullopt;
    // The factory runs here, so a segue that is returned already carries its destination; an
    // unregistered scene gives no segue.
    ViewController *destination = instantiateViewController(found->destinationScene);
    if (!destination)
        return std::nullopt;
    return StoryboardSegue(identifier, found->kind, source, destination);
}
