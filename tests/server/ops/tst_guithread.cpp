// On the GUI thread of a GUI application the blocking server operations are
// refused with an error (they would freeze the window), while the same work
// submitted to the server's queue runs and answers on the GUI thread.

#include "server/ops/serverqueue.h"
#include "server/ops/workerthread.h"
#include "server/ssh/sshsession.h"
#include "tests/support/sshserverkit.h"

#include <QGuiApplication>
#include <QTest>
#include <QThread>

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
#ifdef QT_NO_DEBUG
    // Debug builds stop at the refusal with an assertion instead.
    void blockingFormsAreRefused();
#endif
    void queuedFormsRun();

private:
    SshServerKit kit;
    ServerCredentials credentials;
};

void TestGuiThread::initTestCase()
{
    QVERIFY(qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    QVERIFY(tessaro::isGuiThread());
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
}

void TestGuiThread::cleanupTestCase()
{
    QVERIFY(ServerQueue::waitForIdle(30000));
    kit.stop();
}

#ifdef QT_NO_DEBUG
void TestGuiThread::blockingFormsAreRefused()
{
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
    // Nothing reached the server.
    QVERIFY(kit.journal().isEmpty());
}
#endif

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

QTEST_MAIN(TestGuiThread)
#include "tst_guithread.moc"
