import QtQuick
import Kelo.Frame

// The Mine tab: the profile header (170 high with a login record, 120 for a guest), then the menu
// in white 44-point rows under 10-point grey gaps; the favourites row shows its count in orange.
Item {
    id: screen

    required property MyController controller

    ModelTableView {
        anchors.fill: parent
        sections: screen.controller.sections
        rowNamePrefix: "mineRow"
        sectionBase: 1 // section 0 is the profile header
        tableHeader: screen.controller.header.loggedIn ? loggedInHeader : guestHeader
        onRowTapped: function(section, row) { screen.controller.didSelectRowAtIndexPath(section + 1, row) }
    }

    Component {
        id: loggedInHeader
        MyTopLoginedCell {
            width: screen.width
            height: 170
            header: screen.controller.header
            balanceAmount: screen.controller.balanceAmountText
            onTapped: screen.controller.didSelectRowAtIndexPath(0, 0)
            onBalanceTapped: screen.controller.jumpToStuBalance()
            onWithdrawTapped: screen.controller.jumpToWithdraw()
        }
    }
    Component {
        id: guestHeader
        MyTopUnloginCell {
            width: screen.width
            height: 120
            onLoginTapped: screen.controller.jumpToLogin()
        }
    }
}
