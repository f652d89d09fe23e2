import QtQuick
import QtWebView
import Quelvora

// The page itself. Links may only lead to http(s) pages; anything else stops where it is.
Item {
    id: content

    property BrowserViewController controller
    readonly property bool loading: web.loading

    WebView {
        id: web

        anchors.fill: parent
        url: content.controller ? content.controller.url : ""
        onLoadingChanged: request => {
            if (request.status === WebView.LoadStartedStatus && content.controller
                    && !content.controller.allowsNavigation(request.url))
                web.stop()
        }
    }
}
