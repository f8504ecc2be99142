import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The settings form of the MTProto proxies for Telegram (MTProxy and
// Telemt): the container's state with its switch, the proxy's address,
// camouflage, workers and NAT settings, the advertising tag, the secrets,
// the sharing links with their QR code, and the diagnostics. The field
// rules are the model's. Without internet access the form is locked: the
// server could not be reached to apply anything.
Item {
    id: root

    property string headerText
    property var proxyModel: null
    property bool isTelemt: false
    property int protocolIndex: -1
    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()
    readonly property bool isLocked: !NetworkReachability.hasInternetAccess

    function statusText(status, errorCode) {
        if (errorCode !== 0)
            return qsTr("Error");
        switch (status) {
        case 0:
            return qsTr("Not deployed");
        case 1:
            return qsTr("Running");
        case 2:
            return qsTr("Stopped");
        default:
            return qsTr("Unknown");
        }
    }

    function refreshStatus() {
        d.status = qsTr("Checking...");
        InstallController.refreshContainerStatus(ServersUiController.processedServerId, ServersUiController.processedContainerIndex);
    }

    QtObject {
        id: d

        property string status: qsTr("Unknown")
        property string diagnostics
    }
    Connections {
        function onContainerStatusRefreshed(status, errorCode) {
            d.status = root.statusText(status, errorCode);
        }

        function onSetContainerEnabledFinished() {
            root.refreshStatus();
        }

        function onContainerDiagnosticsRefreshed(portReachable, upstreamReachable, clientsConnected, lastConfigRefresh, statsEndpoint) {
            let text = (portReachable ? qsTr("The port is reachable") : qsTr("The port is not reachable")) + "\n" + (upstreamReachable ? qsTr("Telegram is reachable from the server") : qsTr("Telegram is not reachable from the server"));
            if (clientsConnected >= 0)
                text += "\n" + qsTr("Clients connected: %1").arg(clientsConnected);
            if (lastConfigRefresh !== "")
                text += "\n" + qsTr("Last configuration refresh: %1").arg(lastConfigRefresh);
            d.diagnostics = text;
        }

        target: InstallController
    }
    SettingsSaveFlow {
        id: saveFlow

        protocolIndex: root.protocolIndex
    }
    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight + 2 * GC.defaultMargin

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.margins: GC.defaultMargin
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 12

            HeaderType {
                Layout.fillWidth: true
                backButton.objectName: "proxyBackButton"
                backButtonVisible: true
                headerText: root.headerText

                onBackClicked: PageController.closePage()
            }
            LabelWithButtonType {
                objectName: "proxyStatusButton"
                Layout.fillWidth: true
                descriptionText: d.status
                rightImageSource: "qrc:/images/controls/refresh-cw.svg"
                text: qsTr("Status")

                onClicked: root.refreshStatus()
            }
            CaptionTextType {
                objectName: "proxyLockedNotice"
                Layout.fillWidth: true
                color: TessaroStyle.color.vibrantRed
                text: qsTr("No internet access: the settings are locked until the connection is back.")
                visible: root.isLocked
            }
            Repeater {
                model: root.proxyModel

                delegate: ColumnLayout {
                    id: fields

                    required property var model

                    // The model's rules of every field; the first broken one
                    // is shown and stops the save.
                    function refusal() {
                        if (portField.text === "" || parseInt(portField.text, 10) < 1 || parseInt(portField.text, 10) > 65535)
                            return qsTr("The port must be in the range of 1 to 65535");
                        if (publicHostField.text !== "" && !root.proxyModel.isValidPublicHost(publicHostField.text))
                            return qsTr("Enter a valid public host name or IP address");
                        if (fields.model.transportMode === root.proxyModel.transportModeFakeTLS() && !root.proxyModel.isValidFakeTlsDomain(tlsDomainField.text))
                            return qsTr("Enter a valid domain name for fake TLS");
                        if (tagField.text !== "" && !root.proxyModel.isValidMtProxyTag(tagField.text))
                            return qsTr("The tag must be %1 hexadecimal digits").arg(root.proxyModel.mtProxyBotTagHexLength());
                        if (!root.proxyModel.isValidOptionalIpv4(natInternalField.text) || !root.proxyModel.isValidOptionalIpv4(natExternalField.text))
                            return qsTr("Enter a valid IPv4 address");
                        return "";
                    }

                    function save() {
                        proxySaveError.text = fields.refusal();
                        if (proxySaveError.text !== "")
                            return;
                        root.proxyModel.setPort(portField.text);
                        root.proxyModel.setPublicHost(publicHostField.text);
                        root.proxyModel.setTlsDomain(tlsDomainField.text);
                        root.proxyModel.setTag(tagField.text);
                        root.proxyModel.setWorkers(workersField.text);
                        root.proxyModel.setNatInternalIp(natInternalField.text);
                        root.proxyModel.setNatExternalIp(natExternalField.text);
                        if (root.isTelemt)
                            root.proxyModel.setUserName(userNameField.text);
                        saveFlow.saveServerSettings();
                    }

                    Layout.fillWidth: true
                    enabled: !root.isLocked
                    spacing: 12

                    SwitcherType {
                        objectName: "proxyEnabledSwitch"
                        Layout.fillWidth: true
                        checked: fields.model.isEnabled
                        enabled: !root.isReadOnly
                        text: qsTr("Proxy enabled")

                        onToggled: {
                            d.status = qsTr("Updating");
                            InstallController.setContainerEnabled(ServersUiController.processedServerId, ServersUiController.processedContainerIndex, checked);
                        }
                    }
                    TextFieldWithHeaderType {
                        id: portField

                        objectName: "proxyPortField"
                        Layout.fillWidth: true
                        headerText: qsTr("Port")
                        text: fields.model.port
                        textField.readOnly: root.isReadOnly

                        textField.onTextEdited: {
                            const clean = root.proxyModel.sanitizePortFieldText(portField.text);
                            if (clean !== portField.text)
                                portField.text = clean;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: publicHostField

                        objectName: "proxyPublicHostField"
                        Layout.fillWidth: true
                        errorText: text === "" || root.proxyModel.isValidPublicHost(text) || root.proxyModel.isPublicHostTypingIncomplete(text) ? "" : qsTr("Enter a valid public host name or IP address")
                        headerText: qsTr("Public host")
                        placeholderText: ServersUiController.serverHostName(ServersUiController.processedServerId)
                        text: fields.model.publicHost
                        textField.readOnly: root.isReadOnly

                        textField.onTextEdited: {
                            const clean = root.proxyModel.sanitizePublicHostFieldText(publicHostField.text);
                            if (clean !== publicHostField.text)
                                publicHostField.text = clean;
                        }
                    }
                    DropDownType {
                        objectName: "proxyTransportModeDropDown"
                        Layout.fillWidth: true
                        currentIndex: fields.model.transportMode === root.proxyModel.transportModeFakeTLS() ? 1 : 0
                        enabled: !root.isReadOnly
                        headerText: qsTr("Transport mode")
                        model: [qsTr("Standard"), qsTr("Fake TLS")]

                        onActivated: index => root.proxyModel.setTransportMode(index === 1 ? root.proxyModel.transportModeFakeTLS() : root.proxyModel.transportModeStandard())
                    }
                    TextFieldWithHeaderType {
                        id: tlsDomainField

                        objectName: "proxyTlsDomainField"
                        Layout.fillWidth: true
                        errorText: text === "" || root.proxyModel.isValidFakeTlsDomain(text) || root.proxyModel.isFakeTlsDomainTypingIncomplete(text) ? "" : qsTr("Enter a valid domain name for fake TLS")
                        headerText: qsTr("Fake TLS domain")
                        placeholderText: root.proxyModel.defaultTlsDomain()
                        text: fields.model.tlsDomain
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transportMode === root.proxyModel.transportModeFakeTLS()

                        textField.onTextEdited: {
                            const clean = root.proxyModel.sanitizeFakeTlsDomainFieldText(tlsDomainField.text);
                            if (clean !== tlsDomainField.text)
                                tlsDomainField.text = clean;
                        }
                    }
                    DropDownType {
                        objectName: "proxyWorkersModeDropDown"
                        Layout.fillWidth: true
                        currentIndex: fields.model.workersMode === root.proxyModel.workersModeManual() ? 1 : 0
                        enabled: !root.isReadOnly
                        headerText: qsTr("Workers")
                        model: [qsTr("Automatic"), qsTr("Manual")]

                        onActivated: index => root.proxyModel.setWorkersMode(index === 1 ? root.proxyModel.workersModeManual() : root.proxyModel.workersModeAuto())
                    }
                    TextFieldWithHeaderType {
                        id: workersField

                        objectName: "proxyWorkersField"
                        Layout.fillWidth: true
                        headerText: qsTr("Number of workers (1–%1)").arg(root.proxyModel.maxWorkers())
                        text: fields.model.workers
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.workersMode === root.proxyModel.workersModeManual()

                        validator: IntValidator {
                            bottom: 1
                            top: root.proxyModel.maxWorkers()
                        }
                    }
                    SwitcherType {
                        objectName: "proxyNatSwitch"
                        Layout.fillWidth: true
                        checked: fields.model.natEnabled
                        descriptionText: qsTr("For a server behind NAT: its internal and external addresses")
                        enabled: !root.isReadOnly
                        text: qsTr("NAT")

                        onToggled: root.proxyModel.setNatEnabled(checked)
                    }
                    TextFieldWithHeaderType {
                        id: natInternalField

                        objectName: "proxyNatInternalField"
                        Layout.fillWidth: true
                        headerText: qsTr("Internal IP address")
                        text: fields.model.natInternalIp
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.natEnabled

                        textField.onTextEdited: {
                            const clean = root.proxyModel.sanitizeOptionalIpv4FieldText(natInternalField.text);
                            if (clean !== natInternalField.text)
                                natInternalField.text = clean;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: natExternalField

                        objectName: "proxyNatExternalField"
                        Layout.fillWidth: true
                        headerText: qsTr("External IP address")
                        text: fields.model.natExternalIp
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.natEnabled

                        textField.onTextEdited: {
                            const clean = root.proxyModel.sanitizeOptionalIpv4FieldText(natExternalField.text);
                            if (clean !== natExternalField.text)
                                natExternalField.text = clean;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: tagField

                        objectName: "proxyTagField"
                        Layout.fillWidth: true
                        errorText: text === "" || root.proxyModel.isValidMtProxyTag(text) || root.proxyModel.isMtProxyTagTypingIncomplete(text) ? "" : qsTr("The tag must be %1 hexadecimal digits").arg(root.proxyModel.mtProxyBotTagHexLength())
                        headerText: qsTr("Advertising tag")
                        text: fields.model.tag
                        textField.readOnly: root.isReadOnly

                        textField.onTextEdited: {
                            const clean = root.proxyModel.sanitizeMtProxyTagFieldText(tagField.text);
                            if (clean !== tagField.text)
                                tagField.text = clean;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: userNameField

                        objectName: "proxyUserNameField"
                        Layout.fillWidth: true
                        headerText: qsTr("User name")
                        text: root.isTelemt ? fields.model.userName : ""
                        textField.readOnly: root.isReadOnly
                        visible: root.isTelemt
                    }
                    SwitcherType {
                        objectName: "proxyMaskSwitch"
                        Layout.fillWidth: true
                        checked: root.isTelemt && fields.model.maskEnabled
                        enabled: !root.isReadOnly
                        text: qsTr("Mask unknown clients as the camouflage site")
                        visible: root.isTelemt

                        onToggled: root.proxyModel.setMaskEnabled(checked)
                    }
                    SwitcherType {
                        objectName: "proxyMiddleProxySwitch"
                        Layout.fillWidth: true
                        checked: root.isTelemt && fields.model.useMiddleProxy
                        enabled: !root.isReadOnly
                        text: qsTr("Use Telegram middle proxies")
                        visible: root.isTelemt

                        onToggled: root.proxyModel.setUseMiddleProxy(checked)
                    }
                    SwitcherType {
                        objectName: "proxyTlsEmulationSwitch"
                        Layout.fillWidth: true
                        checked: root.isTelemt && fields.model.tlsEmulation
                        enabled: !root.isReadOnly
                        text: qsTr("TLS emulation")
                        visible: root.isTelemt

                        onToggled: root.proxyModel.setTlsEmulation(checked)
                    }
                    Header2TextType {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Secrets")
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        TextFieldWithHeaderType {
                            id: secretField

                            objectName: "proxySecretField"
                            Layout.fillWidth: true
                            headerText: qsTr("Secret")
                            isSecret: true
                            text: fields.model.secret
                            textField.readOnly: true
                        }
                        ImageButtonType {
                            objectName: "proxySecretCopyButton"
                            image: "qrc:/images/controls/copy.svg"
                            Accessible.name: qsTr("Copy")

                            onClicked: {
                                GC.copyToClipBoard(secretField.text);
                                PageController.showNotificationMessage(qsTr("Copied"));
                            }
                        }
                    }
                    SecondaryButtonType {
                        objectName: "proxyGenerateSecretButton"
                        Layout.fillWidth: true
                        text: qsTr("Generate a new secret")
                        visible: !root.isReadOnly

                        onClicked: root.proxyModel.generateSecret()
                    }
                    Repeater {
                        model: fields.model.additionalSecrets

                        delegate: RowLayout {
                            id: extraSecret

                            required property int index
                            required property var modelData

                            Layout.fillWidth: true
                            spacing: 8

                            ParagraphTextType {
                                Layout.fillWidth: true
                                elide: Text.ElideMiddle
                                text: qsTr("Additional secret %1").arg(extraSecret.index + 1)
                            }
                            ImageButtonType {
                                objectName: "proxyRemoveSecretButton" + extraSecret.index
                                image: "qrc:/images/controls/trash.svg"
                                visible: !root.isReadOnly
                                Accessible.name: qsTr("Remove")

                                onClicked: root.proxyModel.removeAdditionalSecret(extraSecret.index)
                            }
                        }
                    }
                    SecondaryButtonType {
                        objectName: "proxyAddSecretButton"
                        Layout.fillWidth: true
                        text: qsTr("Add a secret")
                        visible: !root.isReadOnly

                        onClicked: root.proxyModel.addAdditionalSecret()
                    }
                    Header2TextType {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Sharing")
                        visible: fields.model.tmeLink !== ""
                    }
                    LabelWithButtonType {
                        objectName: "proxyCopyLinkButton"
                        Layout.fillWidth: true
                        descriptionText: fields.model.tmeLink
                        rightImageSource: "qrc:/images/controls/copy.svg"
                        text: qsTr("Copy the link")
                        visible: fields.model.tmeLink !== ""

                        onClicked: {
                            GC.copyToClipBoard(fields.model.tmeLink);
                            PageController.showNotificationMessage(qsTr("Copied"));
                        }
                    }
                    Image {
                        objectName: "proxyQrCode"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredHeight: 240
                        Layout.preferredWidth: 240
                        fillMode: Image.PreserveAspectFit
                        source: root.proxyModel.generateQrCode(fields.model.tgLink)
                        visible: fields.model.tgLink !== ""
                    }
                    LabelWithButtonType {
                        objectName: "proxyDiagnosticsButton"
                        Layout.fillWidth: true
                        descriptionText: d.diagnostics
                        rightImageSource: "qrc:/images/controls/refresh-cw.svg"
                        text: qsTr("Diagnostics")

                        onClicked: {
                            d.diagnostics = qsTr("Checking...");
                            InstallController.refreshContainerDiagnostics(ServersUiController.processedServerId, ServersUiController.processedContainerIndex, parseInt(fields.model.port, 10) || 0);
                        }
                    }
                    CaptionTextType {
                        id: proxySaveError

                        objectName: "proxySaveError"
                        Layout.fillWidth: true
                        color: TessaroStyle.color.vibrantRed
                        visible: text !== ""
                    }
                    BasicButtonType {
                        objectName: "proxySaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Save")
                        visible: !root.isReadOnly

                        onClicked: fields.save()
                    }
                }
            }
        }
    }
}
