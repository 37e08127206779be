import QtQuick
import QtQuick3D
import Zerezozu
import ZerezozuCoin

// One coin of a design in a 3D scene, and its flip: given a side through `targetFlipSide`, the
// coin spins about its horizontal axis while it rises and falls, lands on that side with a
// short wobble and stays there. A tap or an upward swipe asks for a flip (flipRequested); the
// owner sets the side. flipStarted and flipEnded report the animation, flipEnded once per flip
// (see CoinSceneController); the owner clears the side when the flip has ended.
//   coinType: string        the design's raw value
//   targetFlipSide: string  "heads", "tails" or "" (none)
Item {
    id: sceneView
    objectName: "coinSceneView"

    property string coinType: "panda"
    property string targetFlipSide: ""
    // The coin's turn about x (radians) and lift, for the animation.
    readonly property alias coinAngle: coin.angle
    readonly property alias controller: controller

    signal flipRequested()
    signal flipStarted()
    signal flipEnded()

    implicitWidth: 390
    implicitHeight: 600

    // Where the coin's centre shows in this item, for those who look at it.
    function coinCentre() {
        const point = view.mapFrom3DScene(coin.scenePosition)
        return Qt.point(point.x, point.y)
    }

    CoinSceneController {
        id: controller
        coinType: sceneView.coinType
        targetFlipSide: sceneView.targetFlipSide
        onFlipStarted: (flip, finalAngle, peakHeight) => {
            flipAnimation.stop()
            coin.angle = controller.startAngle(coin.angle)
            flipAnimation.flip = flip
            spin.to = finalAngle
            rise.to = peakHeight
            wobble1.to = finalAngle + Math.PI / 12
            wobble2.to = finalAngle - Math.PI / 12 - Math.PI / 24
            wobble3.to = finalAngle
            flipAnimation.start()
            sceneView.flipStarted()
        }
        onFlipEnded: sceneView.flipEnded()
        // Another design shows at the rest pose, heads towards the camera, whatever side the
        // old one showed.
        onCoinTypeChanged: {
            flipAnimation.stop()
            coin.angle = Math.PI / 12
            coin.lift = 0
        }
    }

    // The camera looks straight ahead from above the coin, so the resting coin shows low in
    // its picture, at this part of the picture's height from the top.
    readonly property real restingHeight: 0.5 + 0.5 * (camera.position.y / camera.position.z)
                                          / Math.tan(camera.fieldOfView * Math.PI / 360)

    // The picture starts at the item's top and is as tall as puts the resting coin in the
    // middle of the item; the whole flight, up to its highest point, stays inside it.
    View3D {
        id: view
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.min(parent.height, parent.height / 2 / sceneView.restingHeight)
        camera: camera

        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Color
            clearColor: Look.systemBackground
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.Medium
        }

        PerspectiveCamera {
            id: camera
            position: Qt.vector3d(0, 4, 9.5)
            fieldOfView: 60
            // The coin comes close to the camera at the top of its flight.
            clipNear: 0.1
            clipFar: 100
        }

        // Light from the camera's side, with a white ambient share so no face goes dark.
        DirectionalLight {
            eulerRotation.x: -20
            brightness: 0.9
            ambientColor: Qt.rgba(0.55, 0.55, 0.55, 1)
        }

        Node {
            id: coin
            objectName: "coin"
            // Rests tilted towards the camera, heads up.
            property real angle: Math.PI / 12
            property real lift: 0
            visible: controller.hasCoin
            y: lift
            eulerRotation.x: angle * 180 / Math.PI

            Model {
                geometry: CoinGeometry { radius: 1.5; thickness: 0.16 }
                materials: [
                    PrincipledMaterial {
                        baseColor: controller.rimColor
                        metalness: 0
                        roughness: 0.45
                        cullMode: Material.NoCulling
                    },
                    PrincipledMaterial {
                        baseColorMap: Texture { source: controller.headsSource }
                        metalness: 0
                        roughness: 0.5
                        cullMode: Material.NoCulling
                    },
                    PrincipledMaterial {
                        baseColorMap: Texture { source: controller.tailsSource }
                        metalness: 0
                        roughness: 0.5
                        cullMode: Material.NoCulling
                    }
                ]
            }
        }
    }

    ParallelAnimation {
        id: flipAnimation
        property int flip: 0

        SequentialAnimation {
            NumberAnimation { id: spin; target: coin; property: "angle"; duration: 1000 }
            NumberAnimation { id: wobble1; target: coin; property: "angle"; duration: 67 }
            NumberAnimation { id: wobble2; target: coin; property: "angle"; duration: 67 }
            NumberAnimation { id: wobble3; target: coin; property: "angle"; duration: 66 }
        }
        SequentialAnimation {
            NumberAnimation {
                id: rise
                target: coin; property: "lift"; from: 0; duration: 600
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0, 0.5, 1, 1, 1, 1]
            }
            NumberAnimation {
                target: coin; property: "lift"; to: 0; duration: 600
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0, 0, 1, 0.5, 1, 1]
            }
        }
        // Finished or cut short: the controller knows whether this flip still counts.
        onStopped: controller.animationStopped(flip)
    }

    // A tap, or a swipe upwards, asks for a flip; other swipes do nothing.
    MouseArea {
        id: gesture
        anchors.fill: parent
        property point pressPoint
        onPressed: mouse => pressPoint = Qt.point(mouse.x, mouse.y)
        onReleased: mouse => {
            const dx = mouse.x - pressPoint.x
            const dy = mouse.y - pressPoint.y
            const distance = Math.sqrt(dx * dx + dy * dy)
            if (distance < 10 || (dy < -30 && Math.abs(dy) > Math.abs(dx)))
                sceneView.flipRequested()
        }
    }
}
