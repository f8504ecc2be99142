// The main thread's service client is released while the application object
// still exists, also when nobody releases it by hand.

#include "core/ipc/ipcclient.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

class TestIpcClientShutdown : public QObject
{
    Q_OBJECT

private slots:
    void mainThreadClientEndsBeforeApplication();
};

void TestIpcClientShutdown::mainThreadClientEndsBeforeApplication()
{
    int argc = 1;
    char name[] = "tst_ipcclientshutdown";
    char *argv[] = {name, nullptr};
    auto app = std::make_unique<QCoreApplication>(argc, argv);

    bool destroyed = false;
    bool applicationExisted = false;
    QObject::connect(IpcClient::Instance(), &QObject::destroyed, [&] {
        destroyed = true;
        applicationExisted = QCoreApplication::instance() != nullptr;
    });
    app.reset();

    QVERIFY(destroyed);
    QVERIFY(applicationExisted);
}

// The test makes its own application object, so it runs without the usual
// test main.
int main(int argc, char *argv[])
{
    TestIpcClientShutdown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ipcclientshutdown.moc"
