import QtQuick
import QtWebView
import Quelvora

// The page itself. Links may only lead to http(s) pages; anything else stops where it is.
// Publications are mostly PDF files: where the web view sits on Qt WebEngine, its own PDF
// viewer is switched on before the first load; where a document still cannot be shown, the
// page says so and the browser page offers the system's viewer instead of a blank page.
Item {
    id: content

    property BrowserViewController controller
    readonly property bool loading: web.loading
    readonly property bool failed: privateState.failed

    QtObject {
        id: privateState

        property bool failed: false
        property bool viewerReady: false
    }

    // Qt WebView keeps the engine's view as its child and offers no setting for plugins; the
    // PDF viewer is one. Other backends have no such child and show PDFs their own way.
    // The engine hands a link to a scheme it does not know (a program's own, mailto:, ssh:)
    // to the desktop, which starts whatever is registered for it: a page must not reach the
    // person's programs, so such links are refused, and every navigation the engine asks
    // about passes the same check as the page's own address.
    function configureEngine() {
        for (let i = 0; i < web.children.length; ++i) {
            const engineView = web.children[i]
            const settings = engineView["settings"]
            if (settings === undefined || settings === null || settings["pluginsEnabled"] === undefined)
                continue
            settings["pluginsEnabled"] = true
            settings["unknownUrlSchemePolicy"] = "DisallowUnknownUrlSchemes"
            engineView["navigationRequested"].connect(request => {
                if (!content.controller || !content.controller.allowsNavigation(request.url))
                    request.reject()
            })
        }
        privateState.viewerReady = true
    }

    WebView {
        id: web

        anchors.fill: parent
        url: privateState.viewerReady && content.controller ? content.controller.url : ""
        onLoadingChanged: request => {
            if (!content.controller)
                return
            const allowed = content.controller.allowsNavigation(request.url)
            if (request.status === WebView.LoadStartedStatus && !allowed) {
                web.stop()
            } else if (request.status === WebView.LoadSucceededStatus) {
                privateState.failed = false
            } else if ((request.status === WebView.LoadStoppedStatus
                        || request.status === WebView.LoadFailedStatus) && allowed) {
                // A document the view would only download ends here, with nothing drawn.
                privateState.failed = true
            }
        }
    }

    Component.onCompleted: configureEngine()
}
