import QtQuick
import QtQuick.Controls
import Quelvora

Page {
    id: page

    required property FilterViewController controller
}
