// On the GUI thread of a GUI application the blocking server operations are
// refused with an error (they would freeze the window), while the same work
// submitted to the server's queue runs and answers on the GUI thread; the
// users controller's slots and asynchronous forms likewise.

#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "server/ops/serverqueue.h"
#include "server/ops/workerthread.h"
#include "server/ssh/sshsession.h"
#include "server/users/userscontroller.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/sshserverkit.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using tessaro::CancelToken;
using tessaro::ErrorCode;
using tessaro::ServerCredentials;
using tessaro::ServerQueue;
using tessaro::test::SshServerKit;

class TestGuiThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // moc reads this file without the build's defines: the slot is declared
    // in every build, its body tells the builds apart.
    void blockingFormsAreRefused();
    void queuedFormsRun();
    void usersControllerAnswersThroughItsQueue();

private:
    SshServerKit kit;
    ServerCredentials credentials;
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> store;
    QString serverId;
};

void TestGuiThread::initTestCase()
{
    QVERIFY(qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    QVERIFY(tessaro::isGuiThread());
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    store = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_guithread"));
    QFile::remove(store->settings->fileName());
    store->reopen();
    tessaro::SelfHostedAdminServerConfig server;
    server.hostName = credentials.hostName;
    server.userName = credentials.userName;
    server.password = credentials.secretData;
    server.port = credentials.port;
    serverId = store->repository->addServer(QString(), server.toJson(), tessaro::ServerConfigType::SelfHostedAdmin);
    QVERIFY(!serverId.isEmpty());
}

void TestGuiThread::cleanupTestCase()
{
    QVERIFY(ServerQueue::waitForIdle(30000));
    store.reset();
    kit.stop();
}

void TestGuiThread::blockingFormsAreRefused()
{
#ifndef QT_NO_DEBUG
    QSKIP("debug builds stop at the refusal with an assertion");
#else
    kit.clearJournal();
    SshSession session;
    QString out;
    QCOMPARE(session.runScript(credentials, QStringLiteral("echo never"), SshSession::rawCollector(out)),
             ErrorCode::InternalError);
    QByteArray content;
    bool exists = true;
    QCOMPARE(session.getTextFileFromContainer(tessaro::DockerContainer::OpenVpn, credentials, QStringLiteral("/x"),
                                              content, exists),
             ErrorCode::InternalError);
    QVERIFY(out.isEmpty());
    QVERIFY(!exists);

    UsersController users(store->repository.get());
    QCOMPARE(users.updateClients(serverId, tessaro::DockerContainer::WireGuard), ErrorCode::InternalError);
    QCOMPARE(users.appendClient(serverId, QStringLiteral("id"), QStringLiteral("name"),
                                tessaro::DockerContainer::WireGuard),
             ErrorCode::InternalError);
    // Nothing reached the server.
    QVERIFY(kit.journal().isEmpty());
#endif
}

void TestGuiThread::queuedFormsRun()
{
    QObject context;
    QString answer;
    QThread *answeredOn = nullptr;
    ServerQueue::submit(credentials, [server = credentials](const CancelToken &) {
        SshSession session;
        QString out;
        const ErrorCode error =
            session.runScript(server, QStringLiteral("printf queued"), SshSession::rawCollector(out));
        return error == ErrorCode::NoError ? out : QStringLiteral("error %1").arg(int(error));
    }).then(&context, [&](const QString &result) {
        answer = result;
        answeredOn = QThread::currentThread();
    });
    QTRY_COMPARE_WITH_TIMEOUT(answer, QStringLiteral("queued"), 60000);
    QCOMPARE(answeredOn, QThread::currentThread());
}

void TestGuiThread::usersControllerAnswersThroughItsQueue()
{
    UsersController users(store->repository.get());
    QSignalSpy updated(&users, &UsersController::clientsUpdated);
    // No container runs on the kit's server: the refresh reaches the server,
    // fails there and answers with its error and an empty table.
    kit.clearJournal();
    QFuture<ErrorCode> refresh = users.updateClientsAsync(serverId, tessaro::DockerContainer::WireGuard);
    QTRY_VERIFY_WITH_TIMEOUT(refresh.isFinished(), 60000);
    QVERIFY(refresh.result() != ErrorCode::NoError);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 10000);
    QVERIFY(updated.at(0).at(0).toJsonArray().isEmpty());
    QVERIFY(!kit.journal().isEmpty());
}

QTEST_MAIN(TestGuiThread)
#include "tst_guithread.moc"
