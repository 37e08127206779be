import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The tag chooser: every tag in the user's order, the chosen ones checked; a tap toggles a
// tag, the add row and a row's edit open the in-place editor, rows can be deleted and dragged.
// The choice goes back through completed() when the screen goes away, whichever way: its
// Close button (as a sheet), the back button (pushed), a swipe down of the sheet, or being
// removed by its opener.
//   zerezozuStore: ZerezozuStore
//   preselectedTagIDs: list of string   chosen on arrival
//   isPresentedModally: bool            a sheet: the Close button; else the back button
//   presentedScreen: PresentedScreen    the sheet's screen, when shown as one
//   signal completed(var selectedTagIDs)
//   signal closeRequested()   the Close button, when not in a presented screen
//   signal backRequested()    the back button, when not in a StackView
Item {
    id: root

    property alias zerezozuStore: tagModel.zerezozuStore
    property alias preselectedTagIDs: tagModel.preselectedTagIDs
    property alias isPresentedModally: tagModel.isPresentedModally
    property PresentedScreen presentedScreen: null
    readonly property TagListViewModel viewModel: tagModel

    signal completed(var selectedTagIDs)
    signal closeRequested()
    signal backRequested()

    implicitWidth: 390
    implicitHeight: 600

    TagListViewModel {
        id: tagModel
        onCompleted: (ids) => root.completed(ids)
    }

    function close() {
        if (root.presentedScreen)
            root.presentedScreen.dismiss()
        else
            root.closeRequested()
    }

    function goBack() {
        if (root.StackView.view)
            root.StackView.view.pop()
        else
            root.backRequested()
    }

    Component.onCompleted: tagModel.appear()
    Component.onDestruction: tagModel.disappear()
    StackView.onRemoved: tagModel.disappear()

    Connections {
        target: root.presentedScreen
        function onWillDisappear() { tagModel.disappear() }
    }

    Rectangle {
        anchors.fill: parent
        color: Look.systemGroupedBackground
    }

    // The navigation bar.
    Item {
        id: bar
        width: parent.width
        height: 56

        CloseButton {
            objectName: "tagCloseButton"
            visible: tagModel.showsCloseButton
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.close()
        }

        AbstractButton {
            objectName: "tagBackButton"
            visible: !tagModel.isPresentedModally && !tagModel.hidesBackButton
            x: 8
            width: 44
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.goBack()
            contentItem: SymbolIcon {
                materialIcon: "arrow_back_ios_new"
                size: 22
                color: Look.accent
            }
        }

        CancelButton {
            objectName: "tagCancelButton"
            visible: tagModel.isEditing
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            //% "Cancel"
            title: qsTrId("common_cancel")
            onClicked: tagModel.cancelEdit()
        }

        Text {
            anchors.centerIn: parent
            //% "Tags"
            text: qsTrId("tag_title")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }

        ConfirmButton {
            objectName: "tagSaveButton"
            visible: tagModel.isEditing
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            //% "Save"
            title: qsTrId("common_save")
            onClicked: tagModel.commitEdit()
        }
    }

    // Edit mode: the editor alone.
    Loader {
        active: tagModel.isEditing
        visible: active
        anchors.top: bar.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        sourceComponent: TagEditCell {
            objectName: "tagEditCell"
            viewModel: tagModel
            layer.enabled: false
            clip: true
        }
    }

    // List mode: the add row, then the tags.
    ListView {
        id: list
        objectName: "tagList"
        visible: !tagModel.isEditing
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: 20
        bottomMargin: 20
        clip: true
        spacing: 0
        model: tagModel.tags
        interactive: !tagReorder.active

        header: Item {
            width: list.width
            height: 60 + 32

            TagAddCell {
                objectName: "tagAddCell"
                width: parent.width
                height: 60
                onClicked: tagModel.startAddingTag()
                layer.enabled: false
                clip: true
            }
        }

        delegate: TagCell {
            required property var modelData
            required property int index

            objectName: "tagCell" + index
            width: list.width
            rowIndex: index
            lastRow: index === list.count - 1
            reorder: tagReorder
            tagID: modelData.id
            name: modelData.name
            tagColor: modelData.color
            isSelected: modelData.isSelected
            onTapped: tagModel.toggleSelection(tagID)
            onEditRequested: tagModel.startEditing(tagID)
            onDeleteRequested: tagModel.deleteTag(tagID)
        }
    }

    // Not named `reorder`: inside a row that name is the row's own property.
    RowReorder {
        id: tagReorder
        view: list
        onMoved: (from, destination) => tagModel.moveTags([from], destination)
    }
}
