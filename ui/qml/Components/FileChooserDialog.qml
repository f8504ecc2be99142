import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The file dialog of the window, sized for it: the folder (typed, or one
// step up with the arrow), the folder's entries of the asked kind with their
// size and date under the name, the file name when saving, and the button
// that answers. One click on a file chooses it (and names it when saving)
// without moving anything; one click on a folder opens it; the button
// answers with what is shown as chosen. When opening, Return on a file's row
// and a double click answer with that file. The system controller fills the
// properties, opens the dialog and waits for accepted or rejected; the
// answer is selectedFile.
ModalPopupType {
    id: root

    property string acceptLabel
    property var nameFilters: []
    property string defaultSuffix
    property bool isSaveMode: false
    property url selectedFile
    // The folder shown (set at once; the model reads its entries after).
    property url folder
    // The entries of the folder shown have been read.
    readonly property bool isFolderRead: folderModel.status === FolderListModel.Ready
    // Why the folder shown cannot be shown ("cannot be read"), or empty.
    readonly property string folderProblem: SystemController.fileDialogFolderProblem(root.folder)
    readonly property url choice: SystemController.fileDialogChoice(root.folder, root.isSaveMode ? nameField.text : d.chosenName, root.defaultSuffix, root.isSaveMode)

    signal accepted
    signal rejected

    // Answers with the chosen file; nothing happens while none is chosen.
    // Saving over a file that is there already asks first.
    function accept() {
        if (String(root.choice) === "")
            return;
        if (root.isSaveMode && SystemController.isExistingFile(root.choice)) {
            replaceDrawer.fileName = SystemController.fileDialogFileName(root.choice);
            replaceDrawer.open();
            return;
        }
        d.answer(root.choice);
    }

    function reject() {
        root.close();
    }

    function goToFolder(folderUrl) {
        if (String(folderUrl) === "")
            return;
        d.chosenName = "";
        root.folder = folderUrl;
        // A folder that cannot be read lists nothing: its entries would show
        // as empty files.
        folderModel.folder = root.folderProblem === "" ? folderUrl : "";
        folderField.text = SystemController.fileDialogPathText(folderUrl);
        folderField.errorText = "";
        entries.positionViewAtBeginning();
    }

    backgroundColor: TessaroStyle.color.midnightBlack
    backgroundRadius: 0
    closePolicy: Popup.CloseOnEscape
    frameColor: TessaroStyle.color.transparent
    height: parent ? parent.height : 0
    modal: true
    padding: GC.defaultMargin
    width: parent ? parent.width : 0
    x: 0
    y: 0

    QtObject {
        id: d

        // The file chosen in the folder shown, when opening.
        property string chosenName
        property bool isAnswered: false

        function answer(file) {
            d.isAnswered = true;
            root.selectedFile = file;
            root.close();
            root.accepted();
        }

        function openRow(fileName, isDir) {
            if (isDir || root.isSaveMode)
                return;
            d.chosenName = fileName;
            root.accept();
        }
    }
    FolderListModel {
        id: folderModel

        caseSensitive: false
        sortCaseSensitive: false
        nameFilters: {
            let patterns = [];
            for (let i = 0; i < root.nameFilters.length; ++i)
                patterns = patterns.concat(SystemController.fileDialogPatterns(root.nameFilters[i]));
            return patterns.length > 0 ? patterns : ["*"];
        }
        showDirsFirst: true
        showDotAndDotDot: false
        showHidden: false
    }

    contentItem: ColumnLayout {
        spacing: 8

        Header2TextType {
            objectName: "fileDialogHeaderText"
            Layout.fillWidth: true
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.acceptLabel
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            ImageButtonType {
                objectName: "fileDialogUpButton"
                enabled: String(SystemController.fileDialogParentFolder(root.folder)) !== ""
                image: "qrc:/images/controls/arrow-up.svg"
                Accessible.name: qsTr("Up one folder")

                onClicked: root.goToFolder(SystemController.fileDialogParentFolder(root.folder))
            }
            TextFieldWithHeaderType {
                id: folderField

                objectName: "fileDialogFolderField"
                Layout.fillWidth: true
                headerText: qsTr("Folder")

                onAccepted: {
                    const problem = SystemController.fileDialogTypedFolderProblem(root.folder, folderField.text);
                    if (problem !== "")
                        folderField.errorText = problem;
                    else
                        root.goToFolder(SystemController.fileDialogTypedFolder(root.folder, folderField.text));
                }
            }
        }
        CaptionTextType {
            objectName: "fileDialogFilterText"
            Layout.fillWidth: true
            elide: Text.ElideRight
            maximumLineCount: 2
            text: root.nameFilters.join(", ")
            visible: text !== ""
        }
        ListView {
            id: entries

            // The keyboard focus walks the entries (each row is a control).
            property bool isFocusable: true

            objectName: "fileDialogList"
            Layout.fillHeight: true
            Layout.fillWidth: true
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: folderModel

            ScrollBar.vertical: ScrollBar {
            }
            delegate: LabelWithButtonType {
                id: entry

                required property int index
                required property string fileName
                required property url fileUrl
                required property bool fileIsDir
                required property var fileSize
                required property date fileModified
                // An entry that cannot even be examined (a network mount of
                // another user) is a folder that cannot be read.
                readonly property bool isClosedFolder: !entry.fileIsDir && SystemController.fileDialogIsClosedFolder(entry.fileUrl)
                readonly property bool isFolder: entry.fileIsDir || entry.isClosedFolder

                objectName: "fileDialogRow" + index
                descriptionText: {
                    if (entry.isClosedFolder)
                        return SystemController.fileDialogFolderProblem(entry.fileUrl);
                    const modified = entry.fileModified.toLocaleString(Qt.locale(), Locale.ShortFormat);
                    if (entry.fileIsDir)
                        return modified;
                    return Qt.locale().formattedDataSize(Number(entry.fileSize)) + " · " + modified;
                }
                highlighted: !entry.isFolder && entry.fileName === (root.isSaveMode ? nameField.text.trim() : d.chosenName)
                leftImageSource: entry.isFolder ? "qrc:/images/controls/folder.svg" : "qrc:/images/controls/file-text.svg"
                rightImageSource: entry.isFolder ? "qrc:/images/controls/chevron-right.svg" : ""
                text: entry.fileName
                width: ListView.view.width
                Accessible.description: entry.isFolder ? qsTr("Folder") : qsTr("File")

                // Return on a file's row opens it, as a double click does (the
                // row chooses it first, as a click does).
                Keys.onEnterPressed: d.openRow(entry.fileName, entry.isFolder)
                Keys.onReturnPressed: d.openRow(entry.fileName, entry.isFolder)
                onClicked: {
                    if (entry.isFolder) {
                        root.goToFolder(entry.fileUrl);
                        return;
                    }
                    if (root.isSaveMode)
                        nameField.text = entry.fileName;
                    else
                        d.chosenName = entry.fileName;
                }
                onDoubleClicked: {
                    if (!entry.isFolder)
                        root.accept();
                }
            }
        }
        ParagraphTextType {
            objectName: "fileDialogEmptyText"
            Layout.fillWidth: true
            color: TessaroStyle.color.mutedGray
            text: root.folderProblem !== "" ? root.folderProblem : qsTr("No files of this kind in this folder")
            visible: root.folderProblem !== "" || (root.isFolderRead && folderModel.count === 0)
        }
        TextFieldWithHeaderType {
            id: nameField

            objectName: "fileDialogNameField"
            Layout.fillWidth: true
            headerText: qsTr("File name")
            visible: root.isSaveMode

            onAccepted: root.accept()
        }
        CaptionTextType {
            objectName: "fileDialogReplaceText"
            Layout.fillWidth: true
            text: qsTr("A file of this name is there already: saving replaces it")
            // Looked at again whenever the folder has been read (a file saved
            // since the last opening).
            visible: root.isSaveMode && root.isFolderRead && SystemController.isExistingFile(root.choice)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            SecondaryButtonType {
                objectName: "fileDialogCancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("Cancel")

                onClicked: root.reject()
            }
            BasicButtonType {
                objectName: "fileDialogAcceptButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: String(root.choice) !== ""
                text: root.isSaveMode ? qsTr("Save") : qsTr("Open")

                onClicked: root.accept()
            }
        }
    }

    // The entries are read anew at each opening: a file saved meanwhile
    // shows its new size and date.
    onAboutToShow: {
        d.isAnswered = false;
        nameField.text = root.isSaveMode ? SystemController.fileDialogFileName(root.selectedFile) : "";
        folderModel.folder = "";
        root.goToFolder(SystemController.fileDialogStartFolder(root.selectedFile));
        if (!root.isSaveMode && SystemController.isExistingFile(root.selectedFile))
            d.chosenName = SystemController.fileDialogFileName(root.selectedFile);
    }
    onClosed: {
        replaceDrawer.close();
        if (!d.isAnswered)
            root.rejected();
    }

    // Saving over a file that is there already: "Replace" saves, the first
    // Tab lands on "Cancel", which goes back to the dialog.
    QuestionDrawer {
        id: replaceDrawer

        property string fileName

        descriptionText: qsTr("A file of this name is there already. Saving replaces what it holds.")
        headerText: qsTr("Replace \"%1\"?").arg(replaceDrawer.fileName)
        noButtonText: qsTr("Cancel")
        objectName: "fileDialogReplaceDrawer"
        // Over the whole window, as the dialog is.
        parent: root.parent
        yesButtonFunction: function () {
            if (root.opened)
                d.answer(root.choice);
        }
        yesButtonText: qsTr("Replace")
    }
}
