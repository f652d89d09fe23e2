import QtQuick
import Quelvora

// The mail composer is the user's own mail program, in a window of its own; while it takes the
// message this layer only dims the app.
Rectangle {
    required property MailComposeViewController controller

    color: "#33000000"
}
