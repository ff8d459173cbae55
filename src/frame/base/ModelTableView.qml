import QtQuick
import Kelo.Frame

// The grouped table of the static screens (Mine tab, account, about, settings-like forms): an
// optional table header, then sections, each after a grey gap with an optional header text, of
// white rows with an icon, a title, a detail on the right and a disclosure chevron, separated by
// inset lines. A screen gives the sections as data and hears taps by index path; a row with its
// own look takes the rowDelegate (which gets `row`, `section` and `index`).
//
// A section is a list of rows, or {header: "…", footer: "…", rows: [...]}. A row is
// {title (or name), image, detail, detailColor, disclosure (default true), height, enabled}.
Flickable {
    id: table

    property var sections: []
    // Above the first section (the Mine tab's profile).
    property Component tableHeader
    // A row of the screen's own look, instead of the standard one.
    property Component rowDelegate
    property real sectionGap: 10
    property real rowHeight: 44
    property real separatorInset: 15
    // Row object names are rowNamePrefix_<section + sectionBase>_<row>.
    property string rowNamePrefix: "row"
    property int sectionBase: 0
    readonly property color pageGrey: Qt.rgba(240 / 255, 240 / 255, 240 / 255, 1)

    signal rowTapped(int section, int row)

    contentHeight: column.height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    function rowsOf(section) {
        if (!section)
            return []
        return section.rows !== undefined ? section.rows : section
    }

    Rectangle {
        width: table.width
        height: Math.max(table.height, column.height)
        color: table.pageGrey
    }

    Column {
        id: column
        width: table.width

        Loader {
            width: parent.width
            active: table.tableHeader !== null
            visible: active
            sourceComponent: table.tableHeader
        }

        Repeater {
            model: table.sections
            delegate: Column {
                id: sectionColumn
                required property var modelData
                required property int index
                readonly property var rows: table.rowsOf(modelData)
                readonly property string headerText: modelData && modelData.header !== undefined ? modelData.header : ""
                readonly property string footerText: modelData && modelData.footer !== undefined ? modelData.footer : ""
                width: column.width

                Item {
                    width: parent.width
                    height: sectionColumn.headerText !== "" ? Math.max(table.sectionGap, 30) : table.sectionGap
                    Text {
                        objectName: "sectionHeader" + sectionColumn.index
                        visible: text !== ""
                        x: table.separatorInset
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 6
                        textFormat: Text.PlainText
                        text: sectionColumn.headerText
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 13
                        color: "#858585"
                    }
                }
                Repeater {
                    model: sectionColumn.rows
                    delegate: Item {
                        id: rowItem
                        required property var modelData
                        required property int index
                        readonly property bool lastRow: index === sectionColumn.rows.length - 1
                        objectName: table.rowNamePrefix + "_" + (sectionColumn.index + table.sectionBase) + "_" + index
                        width: sectionColumn.width
                        height: modelData.height !== undefined ? modelData.height : table.rowHeight

                        Loader {
                            anchors.fill: parent
                            sourceComponent: table.rowDelegate !== null ? table.rowDelegate : standardRow
                            onLoaded: {
                                item.row = Qt.binding(function() { return rowItem.modelData })
                                item.section = sectionColumn.index
                                item.index = rowItem.index
                            }
                        }
                        Rectangle {
                            visible: !rowItem.lastRow
                            x: table.separatorInset
                            anchors.bottom: parent.bottom
                            width: parent.width - table.separatorInset
                            height: ViewHelpers.hairline
                            color: "#E5E5E5"
                        }
                        TapHandler {
                            enabled: rowItem.modelData.enabled !== false
                            onTapped: table.rowTapped(sectionColumn.index, rowItem.index)
                        }
                    }
                }
                Text {
                    visible: sectionColumn.footerText !== ""
                    x: table.separatorInset
                    width: parent.width - 2 * table.separatorInset
                    topPadding: 6
                    textFormat: Text.PlainText
                    text: sectionColumn.footerText
                    wrapMode: Text.Wrap
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 12
                    color: "#858585"
                }
            }
        }
    }

    Component {
        id: standardRow
        Rectangle {
            property var row: ({})
            property int section: 0
            property int index: 0
            readonly property bool hasImage: row.image !== undefined && row.image !== ""
            color: "white"

            Image {
                id: rowIcon
                visible: parent.hasImage
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                sourceSize: Qt.size(44, 44)
                source: parent.hasImage ? parent.row.image : ""
            }
            Text {
                objectName: "rowTitle"
                x: parent.hasImage ? rowIcon.x + rowIcon.width + 12 : 15
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: parent.row.title !== undefined ? parent.row.title : (parent.row.name || "")
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
                color: "#333333"
            }
            Text {
                objectName: "detail"
                anchors.right: chevron.visible ? chevron.left : parent.right
                anchors.rightMargin: chevron.visible ? 8 : 15
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: parent.row.detail || ""
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 14
                color: parent.row.detailColor || Qt.rgba(254 / 255, 121 / 255, 30 / 255, 1)
            }
            Text {
                id: chevron
                objectName: "disclosure"
                visible: parent.row.disclosure !== false
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "›"
                font.pixelSize: 22
                color: "#C7C7CC"
            }
        }
    }
}
