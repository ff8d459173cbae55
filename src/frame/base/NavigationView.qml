import QtQuick
import QtQuick.Controls
import Kelo.Frame

// The QML mirror of a NavigationController: a StackView whose pages are the controllers of the
// stack, each in a ScreenHost, under a navigation bar with the top screen's title and a back button.
// The stack itself lives in C++; this view only follows it.
Item {
    id: view

    required property NavigationController controller

    clip: true

    readonly property ViewController topController: controller ? controller.topViewController : null
    readonly property Item topScreen: stack.currentItem ? stack.currentItem.screen : null

    // The bar follows the top screen's look. It is brought up to date once the change and the
    // appearance calls it causes are over, so a screen that hides the bar as it appears
    // (animated or not) decides how the bar goes.
    property bool barHidden: true
    property bool barAnimated: false
    readonly property bool barOverlaysContent: topController !== null
                                               && topController.navigationBarStyle === ViewController.BarBlackTranslucent
    function updateBar() {
        barAnimated = topController !== null && topController.navigationBarAnimated
        barHidden = topController === null || topController.navigationBarHidden
    }
    onTopControllerChanged: Qt.callLater(updateBar)

    function screenProperty(name) {
        return topScreen && topScreen[name] !== undefined ? topScreen[name] : null
    }

    // Brings the StackView in line with the controller's stack: keep the common bottom, pop the
    // rest, push what is new.
    function sync(animated) {
        if (!controller)
            return
        const list = controller.viewControllers
        let keep = 0
        while (keep < stack.depth && keep < list.length
               && stack.get(keep, StackView.DontLoad).controller === list[keep])
            ++keep
        const popping = stack.depth > keep
        const pushing = list.length > keep
        if (popping) {
            const operation = animated && !pushing ? StackView.PopTransition : StackView.Immediate
            if (keep === 0)
                stack.clear(StackView.Immediate)
            else
                stack.pop(stack.get(keep - 1, StackView.DontLoad), operation)
        }
        for (let i = keep; i < list.length; ++i) {
            const last = i === list.length - 1
            const operation = animated && last && !popping ? StackView.PushTransition : StackView.Immediate
            stack.push(hostComponent, { controller: list[i] }, operation)
        }
    }

    Component.onCompleted: {
        // Popped screens live on until their page has slid away.
        controller.releaseDelayMs = 800
        sync(false)
        updateBar()
    }
    Connections {
        target: view.topController
        function onNavigationBarHiddenChanged() { Qt.callLater(view.updateBar) }
    }

    Connections {
        target: view.controller
        function onStackChanged(animated) { view.sync(animated) }
    }

    NavigationBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: implicitHeight
        // Hidden, the bar sits above the view (sliding there when animated) and the page grows.
        y: view.barHidden ? -height : 0
        visible: y > -height
        opacity: view.topController ? view.topController.navigationBarAlpha : 1
        Behavior on y {
            enabled: view.barAnimated
            NumberAnimation { duration: AppStyle.barAnimationMs; easing.type: Easing.InOutQuad }
        }
        Behavior on opacity { NumberAnimation { duration: AppStyle.barAnimationMs } }
        translucent: view.barOverlaysContent
        z: 2
        title: view.topController ? view.topController.title : ""
        showsBack: view.controller.depth > 1 && view.screenProperty("hidesBackButton") !== true
        leftItem: view.screenProperty("navigationBarLeftItem")
        rightItem: view.screenProperty("navigationBarRightItem")
        titleItem: view.screenProperty("navigationBarTitleItem")
        // What the screen's progress covers on the page (a write's own button) is not to be tapped
        // in the bar either while the write is on its way.
        screenItemsEnabled: !(stack.currentItem && stack.currentItem.underProgress)
        onBackClicked: view.controller.popViewControllerAnimated(true)
        // The bar's buttons belong to the screens on the move: the second tap of a double tap on
        // back must not pop the screen that is only just coming back. Its field takes the keys
        // typed meanwhile, as the page's do.
        takesPointer: !stack.busy
    }
    StackView {
        id: stack
        objectName: "navStack"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: view.barOverlaysContent ? parent.top : bar.bottom
        anchors.bottom: parent.bottom

        // The style's slide and fade, over the time the bar takes to follow.
        pushEnter: Transition {
            NumberAnimation { property: "x"; from: stack.width / 2; to: 0; duration: AppStyle.screenTransitionMs; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppStyle.screenTransitionMs; easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            NumberAnimation { property: "x"; from: 0; to: -stack.width / 2; duration: AppStyle.screenTransitionMs; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppStyle.screenTransitionMs; easing.type: Easing.OutCubic }
        }
        popEnter: Transition {
            NumberAnimation { property: "x"; from: -stack.width / 2; to: 0; duration: AppStyle.screenTransitionMs; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppStyle.screenTransitionMs; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            NumberAnimation { property: "x"; from: 0; to: stack.width / 2; duration: AppStyle.screenTransitionMs; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppStyle.screenTransitionMs; easing.type: Easing.OutCubic }
        }
    }
    Component {
        id: hostComponent
        ScreenHost {
            // A screen takes taps only while it rests on top: not while it slides in (a double tap
            // on what opened it would open a row of it too), nor once it is on its way out. The
            // keys are its own from the start of its slide: a field it focuses as it opens gets
            // what a keyboard types meanwhile.
            enabled: StackView.status === StackView.Active || StackView.status === StackView.Activating
            takesPointer: StackView.status === StackView.Active
        }
    }
}
