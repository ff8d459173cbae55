import QtQuick
import QtTest
import Kelo.Frame

Item {
    id: root
    width: 375
    height: 600

    FeedbackLayer {
        id: layer
        feedback: ViewFeedback { id: feedback }
    }

    TestCase {
        name: "FeedbackLayer"
        when: windowShown

        function toasts() {
            var found = []
            for (var i = 0; i < layer.children.length; ++i)
                if (layer.children[i].objectName === "toast")
                    found.push(layer.children[i])
            return found
        }

        function test_toastShowsAndGoesByItself() {
            feedback.makeToast("收藏成功")
            feedback.makeToast("取消收藏成功")
            // Not queued: both are on screen at once, centred.
            compare(toasts().length, 2)
            var toast = toasts()[0]
            compare(findChild(toast, "toastMessage").text, "收藏成功")
            tryVerify(function() { return toast.opacity > 0.9 }, 1000)
            compare(toast.x + toast.width / 2, 375 / 2)
            compare(toast.y + toast.height / 2, 600 / 2)
            tryVerify(function() { return toasts().length === 0 }, 3000)
        }

        function test_progressDoesNotStack() {
            var overlay = findChild(layer, "progressOverlay")
            feedback.makeProgress("提交中...")
            tryCompare(overlay, "opacity", 1)
            compare(findChild(overlay, "progressText").text, "提交中...")
            feedback.makeProgress("上传中...")
            compare(findChild(overlay, "progressText").text, "上传中...")
            feedback.hiddenProgress()
            tryCompare(overlay, "visible", false, 1000)
        }
    }
}
