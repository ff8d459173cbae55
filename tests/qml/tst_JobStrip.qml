import QtQuick
import QtTest
import Kelo.Discovery

// A card of the job strip shows the job type's logo when the employer's logo is empty or fails.
Item {
    id: root
    width: 375
    height: 200

    readonly property string typeLogo: "qrc:/qt/qml/Kelo/Discovery/images/zwxq_dt.svg"

    Component {
        id: cardComponent
        JobListScrollViewCell {}
    }

    TestCase {
        name: "JobStrip"
        when: windowShown

        function findImage(item) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "jobTypeImage")
                    return child
                const found = findImage(child)
                if (found)
                    return found
            }
            return null
        }

        function test_typeLogo_data() {
            return [
                { tag: "empty employer logo", sources: [root.typeLogo] },
                { tag: "failing employer logo", sources: ["qrc:/no/such/logo.png", root.typeLogo] },
                { tag: "empty text before the type logo", sources: ["", root.typeLogo] },
            ]
        }
        function test_typeLogo(data) {
            const card = createTemporaryObject(cardComponent, root, {
                modelData: { name: "奶茶店员", salary: "14元/小时", sources: data.sources },
                index: 0
            })
            verify(card)
            compare(card.width, 100)
            compare(card.height, 120)
            const image = findImage(card)
            verify(image)
            tryCompare(image, "status", Image.Ready, 3000)
            compare(image.currentSource, root.typeLogo)
        }
    }
}
