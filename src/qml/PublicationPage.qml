import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// The publication types: one framed row each, in the service's order.
Page {
    id: page

    required property PublicationViewController controller

    title: controller.title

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
        model: page.controller.publicationTableView
        topMargin: page.controller.publicationTableView.contentInsetTop + refresher.holdHeight
        bottomMargin: Theme.spacing
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        header: Label {
            textFormat: Text.PlainText
            width: ListView.view.width
            height: implicitHeight
            leftPadding: (width - Math.min(width - 2 * Theme.compactSpacing, Theme.readableWidth)) / 2 + 4
            topPadding: 4
            bottomPadding: 8
            visible: !page.controller.titleLabel.hidden && text.length > 0
            text: page.controller.titleLabel.text
            font.pixelSize: Theme.fontCaption
            font.weight: Font.DemiBold
            font.letterSpacing: 1
            color: page.Material.theme === Material.Dark ? Theme.accent : Theme.brand
            Accessible.role: Accessible.Heading
        }

        delegate: PublicationCell {
            width: ListView.view.width
        }

        Connections {
            target: page.controller.publicationTableView

            function onScrollToRowRequested(row: int, animated: bool) {
                // The first row takes its heading along.
                if (row === 0) {
                    list.positionViewAtBeginning()
                } else {
                    list.positionViewAtIndex(row, ListView.Beginning)
                    list.contentY -= list.topMargin
                }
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
