#pragma once

#include "ImageView.h"
#include "ViewController.h"

#include <QColor>
#include <QPointer>
#include <QUrl>

#include <functional>

// One page of the photo viewer: the picture it shows. Subclasses add their own views over the
// picture, which the page draws and places.
class PhotoPageCell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The photo viewer makes its pages")
    Q_PROPERTY(QUrl photoUrl READ photoUrl NOTIFY photoChanged)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor NOTIFY photoChanged)

public:
    explicit PhotoPageCell(QObject *parent = nullptr) : QObject(parent) {}

    QUrl photoUrl() const { return m_photoUrl; }
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPhoto(const QUrl &url, const QColor &placeholderColor);

signals:
    void photoChanged();

private:
    QUrl m_photoUrl;
    QColor m_placeholderColor = Qt::transparent;
};

// A full-screen viewer of one picture, presented modally by the screen that shows the picture
// (the referenced view). The page fits the picture to the screen and lets the user zoom and
// pan it. Dismissal plays the page's closing animation first when asked to animate; without a
// page on screen there is nothing to animate and it goes at once.
class PhotoViewerController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens open the viewer on a picture")
    Q_PROPERTY(ImageView *referencedView READ referencedView CONSTANT)
    Q_PROPERTY(QUrl photoUrl READ photoUrl CONSTANT)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor CONSTANT)
    Q_PROPERTY(PhotoPageCell *pageCell READ pageCell NOTIFY pageCellChanged)
    Q_PROPERTY(bool dismissing READ isDismissing NOTIFY dismissingChanged)
    Q_PROPERTY(qreal maximumZoomScale READ maximumZoomScale CONSTANT)
    Q_PROPERTY(qreal doubleTapZoomScale READ doubleTapZoomScale CONSTANT)
    // The name of the viewer's close button, which shows a cross alone.
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)

public:
    // The picture is what the referenced view shows now: a URL (empty while there is none) over
    // a placeholder colour. Either may be missing; the viewer then shows what it has.
    PhotoViewerController(ImageView *referencedView, const QUrl &photoUrl, const QColor &placeholderColor,
                          const QString &pageName = QStringLiteral("PhotoViewerPage"),
                          QObject *parent = nullptr);

    ImageView *referencedView() const { return m_referencedView; }
    QUrl photoUrl() const { return m_photoUrl; }
    QColor placeholderColor() const { return m_placeholderColor; }
    PhotoPageCell *pageCell() const { return m_pageCell; }
    bool isDismissing() const { return m_dismissing; }
    qreal maximumZoomScale() const { return 4; }
    qreal doubleTapZoomScale() const { return 2.5; }
    QString closeTitle() const;

    using PageCellFactory = std::function<PhotoPageCell *(QObject *parent)>;
    // The kind of page the viewer makes for its picture; takes effect for the page made next.
    void registerPageCellClass(PageCellFactory factory);

    // Closes the viewer; `animated` lets the page play its closing animation first.
    void dismiss(bool animated);
    // Escape, Back and the like.
    Q_INVOKABLE void close() { dismiss(true); }

    // From the page: it is on screen and will call finishDismissal() after its closing animation,
    // or it has gone.
    Q_INVOKABLE void attachPage();
    Q_INVOKABLE void detachPage();
    Q_INVOKABLE void finishDismissal();

signals:
    void pageCellChanged();
    void dismissingChanged();

protected:
    void viewDidLoad() override;

private:
    void makePageCell();

    QPointer<ImageView> m_referencedView;
    QUrl m_photoUrl;
    QColor m_placeholderColor;
    PageCellFactory m_pageCellFactory;
    PhotoPageCell *m_pageCell = nullptr;
    int m_attachedPages = 0;
    bool m_dismissing = false;
    bool m_dismissed = false;
};
