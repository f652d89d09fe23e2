import QtQuick
import QtQuick.Controls

// One button of an alert; the button box reports which one was pressed by its index.
Button {
    required property string modelData
    required property int index

    text: modelData
    flat: true
}
