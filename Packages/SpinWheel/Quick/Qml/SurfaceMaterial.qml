import QtQuick
import SpinWheel

// One of the module's surface materials ("frostedMetal" or "injectionPlastic") over `source`,
// an item the caller hides (layer source). Where surface shaders cannot run (the software
// renderer, systems before 17) the source is shown as it is.
Item {
    id: root

    required property Item source
    property string material: "frostedMetal"
    property real grainScale: 0.2
    property real relief: 0.34
    property real roughness: 0.62
    property real specularStrength: 0.2
    property real flowStrength: 0
    readonly property bool shaderActive: SurfaceShaders.available
                                         && GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: source ? source.width : 0
    implicitHeight: source ? source.height : 0

    ShaderEffectSource {
        id: plain
        anchors.fill: parent
        sourceItem: root.source
        hideSource: true
        visible: !root.shaderActive
    }

    ShaderEffect {
        anchors.fill: parent
        visible: root.shaderActive
        property variant source: plain
        property real grainScale: root.grainScale
        property real relief: root.relief
        property real roughness: root.roughness
        property real specularStrength: root.specularStrength
        property real flowStrength: root.flowStrength
        property size itemSize: Qt.size(width, height)
        fragmentShader: root.material === "injectionPlastic"
                        ? "qrc:/SpinWheel/Quick/Shaders/injectionPlastic.frag.qsb"
                        : "qrc:/SpinWheel/Quick/Shaders/frostedMetal.frag.qsb"
    }
}
