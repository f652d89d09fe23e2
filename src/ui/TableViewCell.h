#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of a table: subclasses add the outlets of their layout. The page picks the row's QML
// component by the cell's reuse identifier.
class TableViewCell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Cells come from their table")
    Q_PROPERTY(QString reuseIdentifier READ reuseIdentifier CONSTANT)
    Q_PROPERTY(int selectionStyle READ selectionStyle NOTIFY selectionStyleChanged)

public:
    // The values the screens were first written with (0 and 3); none shows no highlight while
    // touched.
    enum SelectionStyle { SelectionStyleNone = 0, SelectionStyleDefault = 3 };
    Q_ENUM(SelectionStyle)

    explicit TableViewCell(const QString &reuseIdentifier, QObject *parent = nullptr)
        : QObject(parent),
          m_reuseIdentifier(reuseIdentifier)
    {}

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    int selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(int style)
    {
        if (m_selectionStyle != style) {
            m_selectionStyle = style;
            emit selectionStyleChanged();
        }
    }

signals:
    void selectionStyleChanged();

private:
    QString m_reuseIdentifier;
    int m_selectionStyle = SelectionStyleDefault;
};
