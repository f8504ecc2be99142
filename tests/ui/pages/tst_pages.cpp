// The pages of the first start, the own-server setup and the import, each
// opened through the page controller on the real frame offscreen; the
// credentials page's checks of its fields. Any QML warning fails the test.

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "tests/ui/support/qmlframekit.h"

using namespace tessaro::uitest;

namespace {

QString currentPage(const QmlFrameKit &kit)
{
    QObject *stack = kit.find(QStringLiteral("tabBarStackView"));
    auto *current = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return current ? current->objectName() : QString();
}

} // namespace

class tst_Pages : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageLoadsWithoutWarnings_data();
    void pageLoadsWithoutWarnings();
    void credentialsAreChecked_data();
    void credentialsAreChecked();

private:
    std::unique_ptr<QmlFrameKit> m_kit;
};

void tst_Pages::init()
{
    m_kit = std::make_unique<QmlFrameKit>();
    m_kit->serversModel.setRows({{QStringLiteral("s1"), QStringLiteral("Frankfurt"), true, false},
                                 {QStringLiteral("s2"), QStringLiteral("Gateway"), false, true}});
    m_kit->serversUiController.defaultServerId = QStringLiteral("s1");
    QVERIFY(m_kit->load());
}

void tst_Pages::cleanup()
{
    m_kit.reset();
}

void tst_Pages::pageLoadsWithoutWarnings_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("interactiveItem");
    QTest::newRow("home") << int(PageLoader::PageHome) << QStringLiteral("PageHome")
                          << QStringLiteral("connectButton");
    QTest::newRow("start") << int(PageLoader::PageSetupWizardStart) << QStringLiteral("PageSetupWizardStart")
                           << QStringLiteral("startButton");
    QTest::newRow("config source") << int(PageLoader::PageSetupWizardConfigSource)
                                   << QStringLiteral("PageSetupWizardConfigSource")
                                   << QStringLiteral("ownServerButton");
    QTest::newRow("credentials") << int(PageLoader::PageSetupWizardCredentials)
                                 << QStringLiteral("PageSetupWizardCredentials")
                                 << QStringLiteral("credentialsContinueButton");
    QTest::newRow("easy") << int(PageLoader::PageSetupWizardEasy) << QStringLiteral("PageSetupWizardEasy")
                          << QStringLiteral("easyContinueButton");
    QTest::newRow("installing") << int(PageLoader::PageSetupWizardInstalling)
                                << QStringLiteral("PageSetupWizardInstalling")
                                << QStringLiteral("cancelInstallationButton");
    QTest::newRow("text key") << int(PageLoader::PageSetupWizardTextKey) << QStringLiteral("PageSetupWizardTextKey")
                              << QStringLiteral("textKeyContinueButton");
    QTest::newRow("view config") << int(PageLoader::PageSetupWizardViewConfig)
                                 << QStringLiteral("PageSetupWizardViewConfig")
                                 << QStringLiteral("viewConfigConnectButton");
}

void tst_Pages::pageLoadsWithoutWarnings()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, interactiveItem);

    emit m_kit->pageController.goToPage(page, false);
    const QString path = QStringLiteral("qrc:/ui/qml/Pages2/") + name + QStringLiteral(".qml");
    QTRY_COMPARE(currentPage(*m_kit), path);
    QVERIFY2(m_kit->find(interactiveItem), qPrintable(interactiveItem));
    QVERIFY(!m_kit->saveScreenshot(QStringLiteral("page-") + name).isEmpty());
    QVERIFY2(m_kit->qmlMessages().isEmpty(), qPrintable(m_kit->qmlMessages().join(QLatin1Char('\n'))));
}

void tst_Pages::credentialsAreChecked_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("addressError");
    QTest::addColumn<QString>("loginError");
    QTest::addColumn<QString>("secretError");
    QTest::addColumn<bool>("proceeds");

    const QString noError;
    QTest::newRow("empty address") << QString() << QStringLiteral("root") << QStringLiteral("pw")
                                   << QStringLiteral("Ip address cannot be empty") << noError << noError << false;
    QTest::newRow("empty login") << QStringLiteral("203.0.113.7") << QStringLiteral("  ") << QStringLiteral("pw")
                                 << noError << QStringLiteral("Login cannot be empty") << noError << false;
    QTest::newRow("empty secret") << QStringLiteral("203.0.113.7:22") << QStringLiteral("root") << QStringLiteral(" ")
                                  << noError << noError << QStringLiteral("Password/private key cannot be empty")
                                  << false;
    QTest::newRow("bad format does not stop")
        << QStringLiteral("203.0.113.7:22:22") << QStringLiteral("root") << QStringLiteral("pw")
        << QStringLiteral("Enter the address in the format 255.255.255.255:88") << noError << noError << true;
    QTest::newRow("valid") << QStringLiteral(" vpn.example.org:2222 ") << QStringLiteral("root")
                           << QStringLiteral("pw") << noError << noError << noError << true;
}

void tst_Pages::credentialsAreChecked()
{
    QFETCH(QString, address);
    QFETCH(QString, login);
    QFETCH(QString, secret);
    QFETCH(QString, addressError);
    QFETCH(QString, loginError);
    QFETCH(QString, secretError);
    QFETCH(bool, proceeds);

    emit m_kit->pageController.goToPage(PageLoader::PageSetupWizardCredentials, false);
    QTRY_COMPARE(currentPage(*m_kit), QStringLiteral("qrc:/ui/qml/Pages2/PageSetupWizardCredentials.qml"));
    QObject *addressField = m_kit->find(QStringLiteral("serverAddressField"));
    QObject *loginField = m_kit->find(QStringLiteral("serverLoginField"));
    QObject *secretField = m_kit->find(QStringLiteral("serverSecretField"));
    QVERIFY(addressField && loginField && secretField);
    addressField->setProperty("text", address);
    loginField->setProperty("text", login);
    secretField->setProperty("text", secret);

    QVERIFY(QMetaObject::invokeMethod(m_kit->find(QStringLiteral("credentialsContinueButton")), "clicked"));

    QCOMPARE(addressField->property("errorText").toString(), addressError);
    QCOMPARE(loginField->property("errorText").toString(), loginError);
    QCOMPARE(secretField->property("errorText").toString(), secretError);
    const QStringList expected = proceeds ? QStringList{address.trimmed() + QLatin1Char('@') + login.trimmed()}
                                          : QStringList{};
    QCOMPARE(m_kit->installController.processedCredentials, expected);
    QCOMPARE(m_kit->installController.sshChecks, proceeds ? 1 : 0);
    // The check failed, so the page stays.
    QCOMPARE(currentPage(*m_kit), QStringLiteral("qrc:/ui/qml/Pages2/PageSetupWizardCredentials.qml"));
    QVERIFY2(m_kit->qmlMessages().isEmpty(), qPrintable(m_kit->qmlMessages().join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_Pages)
#include "tst_pages.moc"
