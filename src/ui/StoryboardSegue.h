#pragma once

#include <QString>

class ViewController;

// A transition from one screen to a new one, named in the storyboard.
class StoryboardSegue
{
public:
    enum class Kind {
        Show,              // pushed on the source's navigation stack
        PresentFullScreen, // presented modally over everything
    };

    StoryboardSegue(const QString &identifier, Kind kind, ViewController *source, ViewController *destination)
        : m_identifier(identifier),
          m_kind(kind),
          m_source(source),
          m_destination(destination)
    {}

    QString identifier() const { return m_identifier; }
    Kind kind() const { return m_kind; }
    ViewController *source() const { return m_source; }
    ViewController *destination() const { return m_destination; }

private:
    QString m_identifier;
    Kind m_kind;
    ViewController *m_source;
    ViewController *m_destination;
};
