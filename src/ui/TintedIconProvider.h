#pragma once

#include <QQuickImageProvider>

// The pages' monochrome icons in the colour they are shown in: "image://tinted/RRGGBB/URL"
// (AARRGGBB with an alpha) is the SVG at URL, a qrc: or file: one, drawn at the size asked for
// and every shape of it filled with that colour. A transparent colour leaves the SVG's own.
// The engine asks for sourceSize times the screen's scale, so the icon is as sharp as the screen.
class TintedIconProvider : public QQuickImageProvider
{
public:
    TintedIconProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
