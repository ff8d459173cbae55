import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The home tab: in the bar the side-menu buttons with the avatar, the search box and the city; in
// the list the carousel, the shortcuts, the "精选推荐" heading and the job rows; the back-to-top
// button; the first-use coach marks over the whole window.
Item {
    id: screen

    required property HomeController controller

    readonly property HomeBannerState bannerView: controller.homeBannerView
    // The job list, for whoever scrolls the screen from outside (the screenshot walk).
    readonly property ListView list: tableView.list

    // Bar items, shown by the navigation bar of the tab's stack.
    property Component navigationBarLeftItem: Component {
        Row {
            id: sideMenuButtons
            spacing: 8
            height: 30
            Component.onCompleted: screen.sideMenuButtons = sideMenuButtons
            Item {
                objectName: "homeDianBtn"
                width: 10
                height: 30
                Image {
                    anchors.centerIn: parent
                    source: "images/home_dian.svg"
                    sourceSize: Qt.size(2, 11)
                }
                TapArea { onTapped: screen.controller.extendKQSideMenu() }
            }
            Item {
                id: faceBtn
                objectName: "faceBtn"
                width: 26
                height: 26
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    anchors.fill: parent
                    radius: 13
                    color: "#F0F0F0"
                }
                RemoteImage {
                    anchors.fill: parent
                    sourceSize: Qt.size(52, 52)
                    sources: screen.controller.faceSources
                }
                // The round frame, in the bar's white, over the square picture.
                Rectangle {
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    radius: 17
                    color: "transparent"
                    border.color: "#FFFFFF"
                    border.width: 4
                }
                TapArea { onTapped: screen.controller.extendKQSideMenu() }
            }
        }
    }
    property Component navigationBarTitleItem: Component {
        Item {
            id: searchBtn
            objectName: "searchBtn"
            width: Math.max(120, screen.width - 2 * Math.max(60, screen.controller.cityButtonWidth + 26) - 16)
            height: 28
            readonly property Item magnifier: searchImageView
            Component.onCompleted: screen.searchBox = searchBtn
            Image {
                anchors.fill: parent
                source: "images/home_search_border.svg"
            }
            Image {
                id: searchImageView
                objectName: "searchImageView"
                width: 17
                height: 17
                anchors.verticalCenter: parent.verticalCenter
                x: Math.max(8, Math.min(parent.width - width - 8, screen.controller.searchImageX))
                source: "images/home_search.svg"
            }
            TapArea { onTapped: screen.controller.searchAction() }
        }
    }
    property Component navigationBarRightItem: Component {
        Row {
            objectName: "chooseCityItem"
            spacing: 3
            height: 30
            Text {
                id: chooseCityBtn
                objectName: "chooseCityBtn"
                width: screen.controller.cityButtonWidth
                height: 30
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                text: screen.controller.cityName
                color: "#000000"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
                TapArea { onTapped: screen.controller.chooseCityBtnAction() }
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "images/home_xsj.svg"
                sourceSize: Qt.size(10, 5)
                TapArea { onTapped: screen.controller.chooseCityBtnAction() }
            }
        }
    }

    // The bar items the coach marks point at, as the navigation bar made them.
    property Item sideMenuButtons: null
    property Item searchBox: null

    onWidthChanged: if (width > 0) controller.screenWidth = width

    PagedListView {
        id: tableView
        objectName: "homeTableView"
        anchors.fill: parent
        paging: screen.controller.paging
        header: Column {
            id: tableHeader
            // Where the coach marks point.
            readonly property Item shortcuts: topCell
            width: tableView.width
            // A banner that comes or goes changes the header above the rows; a list resting at its
            // top stays there.
            onHeightChanged: screen.returnToTop()
            Loader {
                objectName: "homeBannerLoader"
                active: screen.bannerView !== null
                width: parent.width
                height: active ? screen.controller.topBannerHeight : 0
                sourceComponent: HomeBannerView {
                    bannerView: screen.bannerView
                }
            }
            HomeTopCell {
                id: topCell
                width: parent.width
                topCell: screen.controller.topCell
            }
            // "   精选推荐": a white band 35 high, 9.5 below the top of a 45-high grey header.
            Rectangle {
                objectName: "sectionHeader"
                visible: screen.controller.paging.count > 0
                width: parent.width
                height: visible ? 45 : 0
                color: "#F0F0F0"
                Rectangle {
                    y: 9.5
                    width: parent.width
                    height: 35
                    color: "#FFFFFF"
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "   精选推荐"
                        color: "#000000"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 15
                    }
                }
            }
        }
        delegate: JobNomalCell {
            onClicked: screen.controller.didSelectRowAtIndex(rowIndex)
        }
    }

    // Whether the list is where it starts, as far as the student (or the coach marks) moved it. The
    // list moves itself too when a page and a taller header come in together: in a tall window it
    // then keeps its end in view, which is no scroll of the student's.
    property bool restingAtTop: true
    // Laid out first: the list would otherwise go by the header's old place.
    function returnToTop() {
        if (!screen.restingAtTop)
            return
        tableView.list.forceLayout()
        tableView.list.positionViewAtBeginning()
        screen.keepShortcutsInViewForMarks()
    }

    // While the coach marks show, the shortcuts they name stay in the list's view with room for
    // their marks under them: a carousel nearly as tall as the window (a short, wide one) would
    // otherwise leave them under the tab bar. How far the list must be from its top for that.
    readonly property real marksScroll: {
        const header = tableView.list.headerItem
        if (!header || !screen.controller.tipViewShown || tableView.list.height <= 0)
            return 0
        const cell = header.shortcuts
        void header.height
        void cell.y
        void cell.height
        let titlesBottom = 0
        for (let i = 0; i < 3; ++i) {
            const title = cell.titleAt(i)
            if (!title)
                return 0
            void title.y
            void title.height
            titlesBottom = Math.max(titlesBottom, title.mapToItem(header, 0, title.height).y)
        }
        // Arrow and pill under the titles, as tipView.placeMarks lays them out.
        const markRoom = 2 + 40 + 30 + 8
        return Math.max(0, header.y - tableView.list.originY + titlesBottom + markRoom - tableView.list.height)
    }
    onMarksScrollChanged: Qt.callLater(screen.keepShortcutsInViewForMarks)
    // Whether the list stands where the marks moved it; it goes back to its top once they no
    // longer need that (they are gone, or the window grew).
    property bool movedForMarks: false
    function keepShortcutsInViewForMarks() {
        const list = tableView.list
        list.forceLayout()
        if (screen.marksScroll > 0) {
            screen.movedForMarks = true
            screen.restingAtTop = false
            list.contentY = list.originY + screen.marksScroll
        } else if (screen.movedForMarks) {
            screen.movedForMarks = false
            screen.restingAtTop = true
            list.positionViewAtBeginning()
        }
    }
    Connections {
        target: tableView.list
        function onContentYChanged() {
            const offset = tableView.list.contentY - tableView.list.originY
            if (offset <= 0)
                screen.restingAtTop = true
            else if (tableView.list.moving)
                screen.restingAtTop = false
            screen.controller.scrollViewDidScroll(offset)
        }
    }
    Connections {
        target: screen.controller
        function onScrollToTopRequested() { tableView.scrollToTop() }
    }

    ScrollTopButton {
        id: scrollTopBtn
        visible: screen.controller.scrollTopBtnShown
        x: screen.width - 44 - 15
        y: screen.height - 50
        width: 44
        height: 44
        onClicked: screen.controller.scrollToTopBtnAction()
    }

    // Coach marks over the whole window while Home is shown, brought in from the top; a tap
    // anywhere removes them.
    WindowTip {
        id: tipView
        objectName: "homeTipView"
        host: screen
        controller: screen.controller
        shown: screen.controller.tipViewShown
        onDismissed: screen.controller.dismissTipView()

        // The marks in their order: the side menu, the search box, then the three shortcuts.
        readonly property var markTexts: [
            { name: "homemb_cbl", text: "点这里打开侧边栏" },
            { name: "homemb_ss", text: "搜索你想要的兼职" },
            { name: "homemb_rmjz", text: "热门职位看这里" },
            { name: "homemb_sbjz", text: "身边兼职一键找" },
            { name: "homemb_sys", text: "宅在家也能赚钱" }
        ]

        // Where each mark goes, worked out from where the things it points at are now: the reply
        // that brings the marks may bring a carousel above the shortcuts or none, the bar lays its
        // items out by the city's name, the list may have moved, and the window may be narrow.
        readonly property var places: {
            const header = tableView.list.headerItem
            if (!header || !tipView.parent || !tipView.visible || !screen.sideMenuButtons || !screen.searchBox)
                return null
            const cell = header.shortcuts
            const targets = [screen.sideMenuButtons, screen.searchBox, screen.searchBox.magnifier]
            for (let i = 0; i < 3; ++i)
                targets.push(cell.iconAt(i), cell.titleAt(i))
            for (const item of targets) {
                if (!item)
                    return null
                // What moves it in the window: its own and every parent's place and size.
                for (let it = item; it; it = it.parent) {
                    void it.x
                    void it.y
                    void it.width
                    void it.height
                }
            }
            void tipView.width
            void tipView.height
            const rect = item => {
                const p = item.mapToItem(tipView.parent, 0, 0)
                return Qt.rect(p.x, p.y, item.width, item.height)
            }
            const icons = []
            const titles = []
            for (let i = 0; i < 3; ++i) {
                icons.push(rect(cell.iconAt(i)))
                titles.push(rect(cell.titleAt(i)))
            }
            return placeMarks(tipView.width, tipView.height, rect(screen.sideMenuButtons), rect(screen.searchBox),
                              rect(screen.searchBox.magnifier), icons, titles)
        }

        FontMetrics {
            id: markFont
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 14
        }

        // Every mark's arrow ends just below what it points at, and no mark lies over another or
        // over a shortcut's picture or title. The shortcuts' marks hang under their shortcuts. The
        // bar's two go above the shortcuts where a carousel leaves room; without one the shortcuts
        // sit right under the bar, and those two go below the shortcuts' marks, their arrows rising
        // through the blank between the shortcuts' pictures and titles, with the shortcuts' pills
        // kept clear of them.
        function placeMarks(width, height, sideMenu, searchBox, magnifier, icons, titles) {
            const edge = 4
            const gap = 8
            const pillHeight = 30
            const stem = 40
            const clearance = 6
            const natural = markTexts.map(mark => Math.ceil(markFont.advanceWidth(mark.text)) + 2 * 12)
            const places = []

            // The shortcuts' arrows end under their titles.
            const shortcutTips = titles.map(title => Qt.point(title.x + title.width / 2, title.y + title.height + 2))
            const shortcutsTop = Math.min(...icons.map(icon => icon.y))
            const shortcutPillY = Math.max(...shortcutTips.map(tip => tip.y)) + stem

            // The bar's marks: the side menu's arrow under its buttons, the search box's under the
            // magnifier.
            const barBottom = Math.max(sideMenu.y + sideMenu.height, searchBox.y + searchBox.height)
            const above = shortcutsTop - barBottom >= stem + pillHeight + 2 * gap
            const barTargets = [
                { rect: sideMenu, x: sideMenu.x + sideMenu.width / 2 },
                { rect: searchBox, x: magnifier.x + magnifier.width / 2 }
            ]
            const corridors = barTargets.map(target => {
                if (above)
                    return target.x
                // The blank columns of the shortcut row under the target; the one nearest the
                // preferred point.
                const blocked = icons.map((icon, i) => {
                    const left = Math.min(icon.x, titles[i].x) - clearance
                    const right = Math.max(icon.x + icon.width, titles[i].x + titles[i].width) + clearance
                    return [left, right]
                }).sort((a, b) => a[0] - b[0])
                const lo = target.rect.x + 2
                const hi = target.rect.x + target.rect.width - 2
                let best = null
                let start = edge
                for (const span of blocked.concat([[width - edge, width]])) {
                    const from = Math.max(start, lo)
                    const to = Math.min(span[0], hi)
                    if (from <= to) {
                        const x = Math.max(from, Math.min(to, target.x))
                        if (best === null || Math.abs(x - target.x) < Math.abs(best - target.x))
                            best = x
                    }
                    start = Math.max(start, span[1])
                }
                return best === null ? target.x : best
            })

            // The shortcuts' pills: under their shortcuts, in the room the bar's arrows leave.
            const cuts = above ? [] : corridors.slice().sort((a, b) => a - b)
            const segments = []
            let from = edge
            for (const x of cuts) {
                segments.push([from, x - clearance - 2])
                from = x + clearance + 2
            }
            segments.push([from, width - edge])
            const pills = [null, null, null]
            for (const segment of segments) {
                const members = [0, 1, 2].filter(i => shortcutTips[i].x >= segment[0] && shortcutTips[i].x <= segment[1])
                if (members.length === 0)
                    continue
                const room = (segment[1] - segment[0] - (members.length - 1) * gap) / members.length
                const w = Math.min(room, width / 3 - gap, ...members.map(i => natural[2 + i]))
                let left = segment[0]
                for (const i of members) {
                    const x = Math.max(left, shortcutTips[i].x - w / 2)
                    pills[i] = Qt.rect(x, shortcutPillY, w, pillHeight)
                    left = x + w + gap
                }
                let right = segment[1]
                for (const i of members.slice().reverse()) {
                    const x = Math.min(pills[i].x, right - w)
                    pills[i] = Qt.rect(x, shortcutPillY, w, pillHeight)
                    right = x - gap
                }
            }
            const shortcutScale = Math.min(1, ...[0, 1, 2].map(i => pills[i] ? pills[i].width / natural[2 + i] : 1))

            // The bar's pills: side by side, each under its arrow as far as the window allows.
            const barPillY = above ? barBottom + stem : shortcutPillY + pillHeight + 3 * gap
            const barWidth = Math.min((width - 2 * edge - gap) / 2, Math.max(natural[0], natural[1]))
            let sideX = Math.max(edge, Math.min(width - edge - barWidth, corridors[0] - barWidth / 2))
            let searchX = Math.max(edge, Math.min(width - edge - barWidth, corridors[1] - barWidth / 2))
            if (searchX < sideX + barWidth + gap) {
                searchX = Math.min(width - edge - barWidth, sideX + barWidth + gap)
                sideX = Math.min(sideX, searchX - gap - barWidth)
            }
            const barScale = Math.min(1, barWidth / natural[0], barWidth / natural[1])

            places.push({ tip: Qt.point(corridors[0], sideMenu.y + sideMenu.height + 2),
                          pill: Qt.rect(sideX, barPillY, barWidth, pillHeight), fontScale: barScale })
            places.push({ tip: Qt.point(corridors[1], searchBox.y + searchBox.height + 2),
                          pill: Qt.rect(searchX, barPillY, barWidth, pillHeight), fontScale: barScale })
            for (let i = 0; i < 3; ++i)
                places.push({ tip: shortcutTips[i], pill: pills[i] || Qt.rect(0, 0, 0, 0), fontScale: shortcutScale })
            return places
        }

        Repeater {
            model: tipView.markTexts
            delegate: HomeCoachMark {
                required property var modelData
                required property int index
                readonly property var place: tipView.places ? tipView.places[index] : null
                objectName: modelData.name
                text: modelData.text
                visible: place !== null
                tip: place ? place.tip : Qt.point(0, 0)
                pill: place ? place.pill : Qt.rect(0, 0, 0, 0)
                fontScale: place ? place.fontScale : 1
            }
        }
    }
}
