import QtQuick
import ProtocolEnum 1.0
import "../Controls2"
import "../Components"

// The Telemt proxy for Telegram on the server: its state, its
// settings, secrets and sharing links (the shared settings form of the
// MTProto proxies).
PageType {
    id: root

    MtProtoProxySettingsForm {
        anchors.fill: parent
        headerText: qsTr("Telemt settings")
        isTelemt: true
        protocolIndex: ProtocolEnum.Telemt
        proxyModel: TelemtConfigModel
    }
}
