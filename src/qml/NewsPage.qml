import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// The news list: one card a row, newest first as the service sends them.
Page {
    id: page

    required property NewsViewController controller

    title: controller.title

    // Which news these are, on a band that goes on from the bar with the title.
    header: Rectangle {
        implicitHeight: framing.implicitHeight
        color: page.Material.theme === Material.Dark ? Theme.brandDark : Theme.brand

        Label {
            id: framing

            textFormat: Text.PlainText
            width: parent.width
            leftPadding: Theme.columnStart(page.width)
            rightPadding: Theme.columnStart(page.width)
            bottomPadding: Theme.compactSpacing
            text: page.controller.framingLabel.text
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.fontCaption
            color: Theme.textOnBrand
            opacity: 0.9
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    KeptRowsLine {
        id: kept

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        z: 1
        status: page.controller.listStatus
    }

    TableListView {
        id: list

        Accessible.name: page.controller.title

        anchors.top: kept.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        model: page.controller.newsTableView
        topMargin: page.controller.newsTableView.contentInsetTop + refresher.holdHeight
        bottomMargin: Theme.spacing
        // Rows size themselves; the estimate only sizes the scroll bar before they are laid out.
        cacheBuffer: page.controller.newsTableView.estimatedRowHeight * 2
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: NewDateCell {
            width: ListView.view.width
        }

        onMenuRequested: row => (list.itemAtIndex(row) as NewDateCell)?.openMenu(Theme.spacing, Theme.spacing)

        Connections {
            target: page.controller.newsTableView

            function onScrollToRowRequested(row: int, animated: bool) {
                list.positionViewAtIndex(row, ListView.Beginning)
                list.contentY -= list.topMargin
            }
        }
    }

    PullToRefresh {
        id: refresher

        list: list
        control: page.controller.refreshControl
        active: page.controller.appeared
        onRefreshRequested: page.controller.refresh()
    }

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing, Theme.readableWidth)
        visible: !page.controller.notDataLabel.hidden
        text: page.controller.notDataLabel.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        opacity: 0.7
    }

    LoadFailureView {
        anchors.centerIn: list
        width: Math.min(list.width - 2 * Theme.spacing, Theme.readableWidth)
        status: page.controller.listStatus
    }
}
