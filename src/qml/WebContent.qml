import QtQuick
import QtWebEngine
import Quelvora

// The page itself, in Qt WebEngine's own view: its page text reaches a screen reader (where the
// engine was started with its Linux accessibility on, see QmlShell::prepareWebEngine()). Links
// may only lead to http(s) pages; anything else stops where it is. Publications are mostly PDF
// files: the engine's own PDF viewer is switched on before the first load; where a document
// still cannot be shown (one the engine would only download), the page says so and the browser
// page offers the system's viewer instead of a blank page.
Item {
    id: content

    property BrowserViewController controller
    readonly property bool loading: web.loading
    readonly property bool failed: privateState.failed
    // The page's zoom, which the app's text size sets.
    property real zoomFactor: 1

    function reload() {
        web.reload()
    }

    QtObject {
        id: privateState

        property bool failed: false
        // The view's settings are in place: only then is it given the address.
        property bool configured: false
    }

    WebEngineView {
        id: web

        anchors.fill: parent
        url: privateState.configured && content.controller ? content.controller.url : ""
        zoomFactor: content.zoomFactor

        // The PDF viewer is a plugin.
        settings.pluginsEnabled: true
        // The engine hands a link to a scheme it does not know (a program's own, mailto:, ssh:)
        // to the desktop, which starts whatever is registered for it: a page must not reach the
        // person's programs, so such links are refused.
        settings.unknownUrlSchemePolicy: WebEngineSettings.DisallowUnknownUrlSchemes

        // Every navigation the engine asks about passes the same check as the page's own address.
        onNavigationRequested: request => {
            if (!content.controller || !content.controller.allowsNavigation(request.url))
                request.reject()
        }

        onLoadingChanged: loadingInfo => {
            if (!content.controller)
                return
            const allowed = content.controller.allowsNavigation(loadingInfo.url)
            if (loadingInfo.status === WebEngineView.LoadStartedStatus && !allowed) {
                web.stop()
            } else if (loadingInfo.status === WebEngineView.LoadSucceededStatus) {
                privateState.failed = false
                // The engine keeps a zoom per site and may take it up again for a page it loads.
                if (web.zoomFactor !== content.zoomFactor)
                    web.zoomFactor = content.zoomFactor
            } else if ((loadingInfo.status === WebEngineView.LoadStoppedStatus
                        || loadingInfo.status === WebEngineView.LoadFailedStatus) && allowed) {
                // A document the view would only download ends here too, with nothing drawn.
                privateState.failed = true
            }
        }
    }

    // A download the page asks for is refused: nothing is saved anywhere behind the person's
    // back. The page says it cannot show the document and offers the system's viewer. The
    // profile is the engine's default, shared by every view: only this view's downloads are
    // this page's.
    Connections {
        target: web.profile

        function onDownloadRequested(download: WebEngineDownloadRequest) {
            if (download.view !== web)
                return
            download.cancel()
            privateState.failed = true
        }
    }

    Component.onCompleted: privateState.configured = true
}
