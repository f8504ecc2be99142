import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The premium service of the gateway with its plans: a paid plan opens its
// checkout page in the browser; a trial asks for the e-mail address first.
PageType {
    id: root

    property int selectedPlan: ApiSubscriptionPlansModel.recommendedRowIndex()

    function subscribe() {
        const plan = ApiSubscriptionPlansModel.planAt(root.selectedPlan);
        if (plan.isTrial === true) {
            PageController.goToPage(PageEnum.PageSetupWizardApiTrialEmail, true);
            return;
        }
        if (plan.checkoutUrl !== undefined && plan.checkoutUrl !== "")
            SystemController.openExternalUrl(plan.checkoutUrl);
    }

    defaultActiveFocusItem: subscribeButton

    Flickable {
        anchors.bottom: subscribeButton.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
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
                backButton.objectName: "premiumInfoBackButton"
                backButtonVisible: true
                descriptionText: ApiServicesModel.getSelectedServiceData("serviceDescription") ?? ""
                headerText: ApiServicesModel.getSelectedServiceName()

                onBackClicked: PageController.closePage()
            }
            Repeater {
                model: ApiBenefitsModel

                delegate: LabelWithButtonType {
                    required property int index
                    required property string title
                    required property string body

                    objectName: "premiumBenefit" + index
                    Layout.fillWidth: true
                    descriptionText: body
                    enabled: false
                    text: title
                }
            }
            Repeater {
                model: ApiSubscriptionPlansModel

                delegate: CardType {
                    required property int index
                    required property string billingPeriod
                    required property string priceLabel
                    required property string subtitle
                    required property bool recommended

                    objectName: "subscriptionPlanCard" + index
                    Layout.fillWidth: true
                    bodyText: priceLabel
                    checked: root.selectedPlan === index
                    footerText: recommended ? qsTr("Recommended") : subtitle
                    headerText: billingPeriod

                    onClicked: root.selectedPlan = index
                }
            }
        }
    }
    BasicButtonType {
        id: subscribeButton

        readonly property var plan: ApiSubscriptionPlansModel.planAt(root.selectedPlan)

        objectName: "subscribeButton"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        enabled: plan.billingPeriod !== undefined
        text: plan.isTrial === true ? qsTr("Continue") : qsTr("Subscribe — %1 for %2").arg(plan.priceLabel ?? "").arg(plan.billingPeriod ?? "")

        onClicked: root.subscribe()
    }
}
