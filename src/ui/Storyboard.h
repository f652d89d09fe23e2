#pragma once

#include "StoryboardSegue.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class ViewController;

// The scenes of the app and the segues between them: makes a screen from its scene identifier
// and a segue from its identifier, so screens name each other without knowing each other's
// classes.
class Storyboard
{
public:
    using Factory = std::function<ViewController *()>;

    // The storyboard named "Main", which holds every scene of the app.
    static Storyboard &main();
    static Storyboard *named(const QString &name);

    void registerScene(const QString &identifier, Factory factory);
    void registerSegue(const QString &identifier, const QString &destinationScene,
                       StoryboardSegue::Kind kind);
    void setInitialScene(const QString &identifier) { m_initialScene = identifier; }
    void clear();

    // A new screen of the scene, or null for an unknown identifier.
    ViewController *instantiateViewController(const QString &identifier) const;
    ViewController *instantiateInitialViewController() const;
    std::optional<StoryboardSegue> makeSegue(const QString &identifier, ViewController *source) const;

private:
    struct Segue
    {
        QString destinationScene;
        StoryboardSegue::Kind kind;
    };
    QHash<QString, Factory> m_scenes;
    QHash<QString, Segue> m_segues;
    QString m_initialScene;
};
