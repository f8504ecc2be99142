/*
 * Drives GatewayController against HTTP servers run by the test itself and checks the error code,
 * the reply bytes and the requests each server logged. A typical test uses one server as the
 * direct gateway, one as the storage that holds proxy lists and one as the proxies, then sends a
 * request and reads the logs to see which path it took. Requests go out in two forms, the blocking
 * post() on a worker thread and postAsync() on the GUI thread, mostly through send(). The build
 * configuration and the selected proxy are process-wide, so init() and cleanup() set and reset
 * them around every row. Storage addresses, health flags and handlers have to be in place before
 * the request is sent.
 */
#include "core/errorcodes.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "gateway/applicationservices.h"
#include "gateway/gatewaybuildconfig.h"
#include "gateway/gatewaycontroller.h"
#include "gateway/gatewayproxyfallback.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/onworker.h"
#include "tests/support/servicestandin.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testgateway.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using tessaro::ErrorCode;
using tessaro::test::GatewayRequest;
using tessaro::test::HttpResponse;
using tessaro::test::TestGateway;

// Lets a QVariant hold an ErrorCode, which the ErrorCode columns of the data tables need. The
// macro specialises a Qt template, so it has to stand at global scope, before the anonymous
// namespace.
Q_DECLARE_METATYPE(ErrorCode)

namespace {

// A ceiling on waits for futures and workers, not an expected duration. The usual transfer
// timeouts here are 500 to 5000 ms, so a wait that runs out means that a request hung.
constexpr int kWaitMs = 60000;
// The base address replaces %1 with nothing put between, so a base has to end in a slash: a proxy
// base ending in /pb/ gives the path /pb/v1/test, which the fallback tests compare literally.
const QString kTemplate = QStringLiteral("%1v1/test");

// Brings both forms of the call to one shape, so that a test can state its expectations once. For
// post() the bytes are the caller's buffer, for postAsync() the second half of the future's
// result.
struct Outcome
{
    ErrorCode code = ErrorCode::NoError;
    QByteArray bytes;
};

// Text that is no JSON, and JSON whose top level is an array, both give an empty object. A
// comparison with a non-empty reply therefore fails on garbage, and isEmpty() on the result means
// that no object with content arrived.
QJsonObject jsonOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// How a direct attempt is answered, for the outcome table.
enum class Answer {
    Encrypted, // encrypted body, given HTTP status
    Delayed,   // encrypted body, answered late but within the timeout
    PlainJson, // the reply object as plain JSON
    Html,      // an HTML error page
    WrongKey,  // encrypted under a key the client did not send
    EmptyBody, // status 200, no body
    Silent,    // never answers (transfer timeout)
    Dropped,   // connection closed without an answer
    Noise,     // 1 KiB of random bytes encrypted under the request's key
    BadUtf8,   // a JSON object with a byte that is not UTF-8, under the key
    NotJson,   // a UTF-8 text that is no JSON document, under the key
    PaddedNoise, // 1 KiB of random bytes whose decryption has valid padding
    Huge,        // a well-formed reply of 10 MiB, under the key
};

// 1 KiB of random bytes that the client's key decrypts with valid PKCS#7
// padding, as about one in 256 random or wrong-key replies does.
QByteArray paddedNoise(const GatewayRequest &request)
{
    // Draws random blocks until one decrypts to something under the client's key. At about one hit
    // in 256, 100000 draws all miss with a probability of roughly e to the power of -391, so the
    // empty return after the loop is a formality; it would turn the row into a second empty-body
    // case.
    for (int attempt = 0; attempt < 100000; ++attempt) {
        // 1024 bytes are 64 whole AES blocks of 16. A length that is no multiple of 16 could not
        // be a padded ciphertext and would be refused for its length alone, which is not the case
        // wanted here.
        QByteArray noise(1024, Qt::Uninitialized);
        for (char &byte : noise)
            byte = char(QRandomGenerator::global()->bounded(256));
        if (!TestGateway::aesDecrypt(noise, request.key, request.iv).isEmpty())
            return noise;
    }
    return {};
}

// Builds the reply for one row of the outcome table while the request is being handled, because
// most kinds need the key and iv that came with it. Silent and Dropped ignore both reply and
// status; Html uses the status alone.
HttpResponse respond(Answer answer, const GatewayRequest &request, const QJsonObject &reply, int status)
{
    switch (answer) {
    case Answer::Encrypted:
        return TestGateway::encryptedReply(request, reply, status);
    case Answer::Delayed: {
        HttpResponse response = TestGateway::encryptedReply(request, reply, status);
        // Well inside the 1500 ms that replyOutcomes() allows for this row, so the reply is late
        // but must still count as a success.
        response.delayMs = 300;
        return response;
    }
    case Answer::PlainJson:
        return HttpResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact), status);
    case Answer::Html:
        return TestGateway::htmlErrorPage(status);
    case Answer::WrongKey: {
        // Only the key changes in the copy; the iv stays. 32 bytes is a valid AES-256 key length,
        // so the encryption itself succeeds and the failure shows up only when the client decrypts
        // with its own key.
        GatewayRequest other = request;
        other.key = QByteArray(32, 'k');
        return TestGateway::encryptedReply(other, reply, status);
    }
    case Answer::EmptyBody:
        return HttpResponse{status, "application/octet-stream", {}};
    case Answer::Silent:
        return HttpResponse::silent();
    case Answer::Dropped:
        return HttpResponse::dropped();
    case Answer::Noise: {
        // Here the random bytes are the plain text, so decryption and padding both succeed and the
        // client has to refuse the reply by its content. In the PaddedNoise case the random bytes
        // are the ciphertext.
        QByteArray noise(1024, Qt::Uninitialized);
        for (char &byte : noise)
            byte = char(QRandomGenerator::global()->bounded(256));
        noise[0] = '\xff'; // never UTF-8
        return HttpResponse{status, "application/octet-stream", TestGateway::aesEncrypt(noise, request.key, request.iv)};
    }
    case Answer::BadUtf8:
        // The byte c3 opens a two-byte UTF-8 sequence, but 28, an opening parenthesis, cannot
        // continue one. The JSON around it is intact, so the encoding is the sole reason to refuse
        // this reply.
        return HttpResponse{status, "application/octet-stream",
                            TestGateway::aesEncrypt("{\"ok\":\"\xc3\x28\"}", request.key, request.iv)};
    case Answer::NotJson:
        return HttpResponse{status, "application/octet-stream",
                            TestGateway::aesEncrypt("ok: true", request.key, request.iv)};
    case Answer::PaddedNoise:
        return HttpResponse{status, "application/octet-stream", paddedNoise(request)};
    case Answer::Huge: {
        QJsonObject huge = reply;
        // The filler alone takes 10485760 bytes once written as UTF-8. The rest of the reply stays
        // well formed, so nothing but its size can make the client refuse it.
        huge.insert(QStringLiteral("filler"), QString(10 * 1024 * 1024, QLatin1Char('x')));
        return TestGateway::encryptedReply(request, huge, status);
    }
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new Answer is left without a case.
    return {};
}

} // namespace

// QTest runs the private slots in order, feeds a test from the slot of the same name ending in
// _data, and calls init() and cleanup() around every row. initTestCase() runs once, before them.
class TestGatewayController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void envelopeRoundTrip_data();
    void envelopeRoundTrip();
    void unusablePublicKeySendsNothing_data();
    void unusablePublicKeySendsNothing();
    void replyOutcomes_data();
    void replyOutcomes();
    void selfSignedTlsIsNeverRetried_data();
    void selfSignedTlsIsNeverRetried();
    void retryTable_data();
    void retryTable();
    void redirectIsAFailedAttempt_data();
    void redirectIsAFailedAttempt();
    void replyShapeOfTheCall_data();
    void replyShapeOfTheCall();
    void repliesAtTheSizeLimit_data();
    void repliesAtTheSizeLimit();

    void blockingFallbackFindsProxyAndKeepsIt();
    void blockingFallbackTriesSelectedProxyFirst();
    void asyncFallbackTriesFirstHealthyProxy();
    void cachedListUsedWhenStorageUnreachable_data();
    void cachedListUsedWhenStorageUnreachable();
    void developmentEnvironmentReadsPlainLists();
    void oversizedStorageFileSkipped_data();
    void oversizedStorageFileSkipped();
    void storageFileHelpers();

    void strictKillSwitchAllowsGatewayAddress();
    void cancelEndsBlockingPost();
    void cancelEndsAsyncRequestAtOnce();
    void postRefusedOnGuiThread();
    void deadlineEndsLongFallback_data();
    void deadlineEndsLongFallback();
    void controllerDroppedBeforeAsyncReply();

    void networkManagerAndClipboard();

private:
    Outcome send(bool async, const QString &endpoint, const QJsonObject &payload, int timeoutMs = 5000,
                 bool isDev = false, const QString &endpointTemplate = kTemplate);
    void useStorage(const QString &list1, const QString &list2 = QString(), const QString &devList = QString());

    // Controllers get a plain pointer to the repository inside, so the store has to outlive each
    // controller made in a test. It is built anew for every row.
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>> m_store;
    // A working copy: a change has no effect until it is handed to
    // GatewayBuildConfig::setCurrent(). Tests change single fields and pass the whole copy again,
    // which keeps the key and the storage secret from init().
    GatewayBuildConfig m_build;
};

void TestGatewayController::initTestCase()
{
    // A failure in initTestCase() stops the run here, with one clear message, instead of as a key
    // error in nearly every test that follows.
    QVERIFY(!tessaro::test::testGatewayPublicKeyPem().isEmpty());
    // Some tests look for messages in Logger::getLogFile(), so logging has to be running before
    // the first of them.
    QVERIFY(Logger::init(false));
}

void TestGatewayController::init()
{
    // Starting from a default configuration drops what the previous row left in m_build, such as
    // storage addresses or a broken public key.
    m_build = GatewayBuildConfig();
    m_build.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
    m_build.storageSecret = tessaro::test::kTestStorageSecret;
    GatewayBuildConfig::setCurrent(m_build);
    // A selected proxy takes over later requests whatever their endpoint is, as
    // blockingFallbackFindsProxyAndKeepsIt() shows. One left from an earlier row would keep
    // requests away from the gateway under test.
    GatewayController::resetSelectedProxy();
    m_store = std::make_unique<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>>(
        QStringLiteral("tst_gatewaycontroller"));
    // Proxy lists are cached in this repository. A leftover list could give the fallback a proxy
    // in a row that expects it to find none.
    m_store->repository->clearSettings();
}

// QTest calls this after a failed row as well, so the process-wide configuration and selected
// proxy do not leak into the next one.
void TestGatewayController::cleanup()
{
    m_store.reset();
    GatewayBuildConfig::resetCurrent();
    GatewayController::resetSelectedProxy();
}

// Replaces all three lists at once, so an argument left out clears its list. The first two serve
// normal requests in that order, the third serves requests sent with isDev. A list may name
// several addresses separated by a comma and a space, as deadlineEndsLongFallback() does.
void TestGatewayController::useStorage(const QString &list1, const QString &list2, const QString &devList)
{
    m_build.storageEndpoints = list1;
    m_build.storageEndpoints2 = list2;
    m_build.devStorageEndpoints = devList;
    GatewayBuildConfig::setCurrent(m_build);
}

// Sends one request with a new controller and waits for its end, so nothing carries over between
// two calls except process-wide and stored state: the configuration, the selected proxy and the
// cached lists. That is what lets a test see a proxy chosen by one call used by the next.
Outcome TestGatewayController::send(bool async, const QString &endpoint, const QJsonObject &payload, int timeoutMs,
                                    bool isDev, const QString &endpointTemplate)
{
    Outcome outcome;
    if (!async) {
        GatewayController controller(endpoint, isDev, timeoutMs, false, m_store->repository.get());
        // A marker that tells a buffer post() never wrote to from one it emptied;
        // unusablePublicKeySendsNothing() depends on it. post() itself refuses to run on the GUI
        // thread, hence the worker below.
        outcome.bytes = "untouched";
        outcome.code =
            *tessaro::test::runOnWorker([&] { return controller.post(endpointTemplate, payload, outcome.bytes); });
        return outcome;
    }
    auto controller =
        QSharedPointer<GatewayController>::create(endpoint, isDev, timeoutMs, false, m_store->repository.get());
    // The controller has to stay alive until the future is finished: dropping it ends a pending
    // request with ApiConfigTimeoutError, as controllerDroppedBeforeAsyncReply() checks.
    QFuture<GatewayController::Result> future = controller->postAsync(endpointTemplate, payload);
    if (!tessaro::test::waitFor([&future] { return future.isFinished(); }, kWaitMs)) {
        // No test that goes through send() expects InternalError, so a future that never finishes
        // fails the comparison of codes instead of passing for some gateway error.
        outcome.code = ErrorCode::InternalError;
        return outcome;
    }
    std::tie(outcome.code, outcome.bytes) = future.result();
    return outcome;
}

// Other tests whose only variable is the form of the call reuse this table, so a column or row
// added here reaches them too.
void TestGatewayController::envelopeRoundTrip_data()
{
    QTest::addColumn<bool>("async");
    QTest::newRow("post") << false;
    QTest::newRow("postAsync") << true;
}

// Sends the same payload twice with the same form. The decrypted payloads must be equal, while
// key, iv, salt and request id must differ, which shows that the envelope is made anew for each
// request and not once per process.
void TestGatewayController::envelopeRoundTrip()
{
    QFETCH(bool, async);
    TestGateway gateway;
    QVERIFY(gateway.start());
    // Letters beyond ASCII in the reply, and in the payload below together with escaped quotes,
    // show that text survives the way through JSON, UTF-8 and encryption in both directions.
    const QJsonObject reply{{QStringLiteral("services"), QJsonArray{QStringLiteral("a"), QStringLiteral("b")}},
                            {QStringLiteral("text"), QStringLiteral("Grüße ✓")}};
    gateway.setApiReply(reply);

    const QJsonObject payload{
        {QStringLiteral("locale"), QStringLiteral("de")},
        {QStringLiteral("installation_uuid"), QStringLiteral("3c0e1f0a-5d1b-4c53-9f4c-7d1c0b5e2a11")},
        {QStringLiteral("nested"), QJsonObject{{QStringLiteral("n"), 42}}},
        {QStringLiteral("text"), QStringLiteral("ünïcødé \"quoted\"")}};
    const Outcome first = send(async, gateway.baseUrl(), payload);
    QCOMPARE(first.code, ErrorCode::NoError);
    QCOMPARE(jsonOf(first.bytes), reply);
    const Outcome second = send(async, gateway.baseUrl(), payload);
    QCOMPARE(second.code, ErrorCode::NoError);

    const QList<GatewayRequest> requests = gateway.apiRequests();
    QCOMPARE(requests.size(), 2);
    // Lower-case hexadecimal without braces. QUuid::toString() adds braces by default, and the
    // anchors at both ends would refuse them.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    for (const GatewayRequest &request : requests) {
        QVERIFY2(request.envelopeOk, qPrintable(request.error));
        QCOMPARE(request.payload, payload);
        QCOMPARE(request.http.path, QByteArray("/v1/test"));
        QCOMPARE(request.http.method, QByteArray("POST"));
        QCOMPARE(request.http.headers.value("content-type"), QByteArray("application/json"));
        QVERIFY2(uuid.match(QString::fromLatin1(request.requestId)).hasMatch(), request.requestId.constData());
        QCOMPARE(request.iv.size(), 32); // all 32 bytes travel, the first 16 are used
        QCOMPARE(request.salt.size(), 8);
    }
    QVERIFY(requests[0].key != requests[1].key);
    QVERIFY(requests[0].iv != requests[1].iv);
    QVERIFY(requests[0].salt != requests[1].salt);
    QVERIFY(requests[0].requestId != requests[1].requestId);
}

void TestGatewayController::unusablePublicKeySendsNothing_data()
{
    QTest::addColumn<QByteArray>("pem");
    QTest::addColumn<bool>("async");
    // The PEM markers are right, but the text between them does not load as a key. Together with
    // the private key row this shows that neither the markers nor a readable PEM is enough: it has
    // to be a public key.
    const QByteArray malformed = "-----BEGIN PUBLIC KEY-----\nAAAAbm90IGEga2V5\n-----END PUBLIC KEY-----\n";
    for (bool async : {false, true}) {
        const char *mode = async ? "postAsync" : "post";
        QTest::addRow("%s empty", mode) << QByteArray() << async;
        QTest::addRow("%s malformed", mode) << malformed << async;
        QTest::addRow("%s private key", mode) << tessaro::test::testGatewayPrivateKeyPem() << async;
    }
}

void TestGatewayController::unusablePublicKeySendsNothing()
{
    QFETCH(QByteArray, pem);
    QFETCH(bool, async);
    TestGateway gateway;
    QVERIFY(gateway.start());
    m_build.publicKeyPem = pem;
    GatewayBuildConfig::setCurrent(m_build);

    const Outcome outcome = send(async, gateway.baseUrl(), QJsonObject{{QStringLiteral("a"), 1}});
    QCOMPARE(outcome.code, ErrorCode::ApiMissingTgwPublicKey);
    // When the envelope cannot be made, post() returns before it writes to the caller's buffer.
    // postAsync() has no such buffer and delivers empty bytes. The empty log after this shows that
    // nothing at all was sent, not even unencrypted.
    QCOMPARE(outcome.bytes, async ? QByteArray() : QByteArray("untouched"));
    QVERIFY(gateway.requestLog().isEmpty());
}

// One row gives the expectations for both forms, because they differ once the fallback has run and
// found nothing: post() then reports the outcome of the direct attempt, postAsync() a failed
// download. For the 404 reply "nope" that is ApiNotFoundError against ApiConfigDownloadError.
void TestGatewayController::replyOutcomes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("retried");    // the proxy fallback asked the storage
    QTest::addColumn<ErrorCode>("post");  // what post gives
    QTest::addColumn<ErrorCode>("async"); // what postAsync gives

    // Puts the number into the JSON body. The HTTP status comes from the status column instead,
    // and the rows that use this helper give the same number in both places.
    const auto status = [](int code, const char *message = nullptr) {
        QJsonObject reply{{QStringLiteral("http_status"), code}};
        if (message)
            reply.insert(QStringLiteral("message"), QLatin1String(message));
        return reply;
    };
    const QJsonObject ok{{QStringLiteral("ok"), true}};
    const int enc = int(Answer::Encrypted);

    // Answers that are final: both forms agree.
    QTest::newRow("200 encrypted") << enc << ok << 200 << false << ErrorCode::NoError << ErrorCode::NoError;
    QTest::newRow("200 encrypted, late") << int(Answer::Delayed) << ok << 200 << false << ErrorCode::NoError
                                         << ErrorCode::NoError;
    QTest::newRow("404 account not found") << enc << status(404, "Account not found.") << 404 << false
                                           << ErrorCode::ApiNotFoundError << ErrorCode::ApiNotFoundError;
    QTest::newRow("409 trial used") << enc << status(409, "Trial subscription already used") << 409 << false
                                    << ErrorCode::ApiTrialAlreadyUsedError << ErrorCode::ApiTrialAlreadyUsedError;
    QTest::newRow("409 limit") << enc << status(409, "too many") << 409 << false << ErrorCode::ApiConfigLimitError
                               << ErrorCode::ApiConfigLimitError;
    QJsonObject captcha = status(402);
    // This field is what tells the two 402 rows apart: with it the user has to solve a captcha,
    // without it the subscription counts as not active.
    captcha.insert(QStringLiteral("captcha_id"), QStringLiteral("c-1"));
    QTest::newRow("402 captcha") << enc << captcha << 402 << false << ErrorCode::ApiCaptchaRequiredError
                                 << ErrorCode::ApiCaptchaRequiredError;
    QTest::newRow("402 not active") << enc << status(402, "payment") << 402 << false
                                    << ErrorCode::ApiSubscriptionNotActiveError
                                    << ErrorCode::ApiSubscriptionNotActiveError;
    // The spaces around the message are deliberate: surrounding white space must not spoil the
    // match. Any other 422 text falls into the retried row "422 other" further down.
    QTest::newRow("422 not activated") << enc
                                       << status(422, " Failed to retrieve subscription information. Is it activated? ")
                                       << 422 << false << ErrorCode::ApiSubscriptionExpiredError
                                       << ErrorCode::ApiSubscriptionExpiredError;
    QTest::newRow("501 update required") << enc << status(501, "client version update is required") << 501 << false
                                         << ErrorCode::ApiUpdateRequestError << ErrorCode::ApiUpdateRequestError;

    // Answers that look blocked: the fallback runs and finds no proxy (the
    // storage answers 404, nothing cached); post keeps the direct outcome,
    // postAsync ends with 1100.
    QTest::newRow("404 other") << enc << status(404, "nope") << 404 << true << ErrorCode::ApiNotFoundError
                               << ErrorCode::ApiConfigDownloadError;
    QTest::newRow("429 rate limit") << enc << status(429) << 429 << true << ErrorCode::ApiRateLimitError
                                    << ErrorCode::ApiConfigDownloadError;
    QTest::newRow("422 other") << enc << status(422, "other") << 422 << true << ErrorCode::ApiConfigDownloadError
                               << ErrorCode::ApiConfigDownloadError;
    QTest::newRow("200 plain json") << int(Answer::PlainJson) << ok << 200 << true
                                    << ErrorCode::ApiConfigDecryptionError << ErrorCode::ApiConfigDownloadError;
    QTest::newRow("200 wrong key") << int(Answer::WrongKey) << ok << 200 << true << ErrorCode::ApiConfigDecryptionError
                                   << ErrorCode::ApiConfigDownloadError;
    // Decrypted garbage is no reply.
    for (const auto &[name, kind] : {std::pair{"200 random bytes under the key", Answer::Noise},
                                     std::pair{"200 JSON that is not UTF-8", Answer::BadUtf8},
                                     std::pair{"200 text that is no JSON", Answer::NotJson},
                                     std::pair{"200 random bytes, valid padding", Answer::PaddedNoise}}) {
        QTest::newRow(name) << int(kind) << ok << 200 << true << ErrorCode::ApiConfigDecryptionError
                            << ErrorCode::ApiConfigDownloadError;
    }
    // The code is a failed download and not a failed decryption, although the body would decrypt
    // well: a reply past the size limit counts as a failed transfer.
    QTest::newRow("200 larger than any reply") << int(Answer::Huge) << ok << 200 << true
                                               << ErrorCode::ApiConfigDownloadError
                                               << ErrorCode::ApiConfigDownloadError;
    QTest::newRow("200 empty body") << int(Answer::EmptyBody) << ok << 200 << true
                                    << ErrorCode::ApiConfigDecryptionError << ErrorCode::ApiConfigDownloadError;
    QTest::newRow("502 html page") << int(Answer::Html) << ok << 502 << true << ErrorCode::ApiConfigDownloadError
                                   << ErrorCode::ApiConfigDownloadError;
    // With the 1500 ms bound the direct attempt times out. post() keeps that timeout as its
    // result, while postAsync() reports the failed search for a proxy.
    QTest::newRow("transfer timeout") << int(Answer::Silent) << ok << 200 << true << ErrorCode::ApiConfigTimeoutError
                                      << ErrorCode::ApiConfigDownloadError;
    QTest::newRow("dropped connection") << int(Answer::Dropped) << ok << 200 << true
                                        << ErrorCode::ApiConfigDownloadError << ErrorCode::ApiConfigDownloadError;
}

// Runs one row through both forms. The storage server holds no files, so it can never supply a
// proxy, and its log serves only as a sign of whether the fallback ran.
void TestGatewayController::replyOutcomes()
{
    QFETCH(int, answer);
    QFETCH(QJsonObject, reply);
    QFETCH(int, status);
    QFETCH(bool, retried);
    QFETCH(ErrorCode, post);
    QFETCH(ErrorCode, async);

    TestGateway gateway;
    TestGateway storage;
    QVERIFY(gateway.start());
    QVERIFY(storage.start());
    useStorage(storage.baseUrl(QStringLiteral("s/")));
    gateway.setApiHandler(
        [&](const GatewayRequest &request) { return respond(Answer(answer), request, reply, status); });

    const QJsonObject payload{{QStringLiteral("service_type"), QStringLiteral("vpn")}};
    // The huge reply takes the test gateway a while to make (10 MiB to
    // encrypt) on a busy machine: its row is about the size limit, so its
    // bound leaves room for that; the others stay short for the silent row.
    const int boundMs = Answer(answer) == Answer::Huge ? 20000 : 1500;
    for (bool isAsync : {false, true}) {
        // Both logs are emptied before each form. Otherwise requests left by post() would satisfy
        // the checks made for postAsync().
        storage.clearRecords();
        gateway.clearRecords();
        const Outcome outcome = send(isAsync, gateway.baseUrl(), payload, boundMs);
        QCOMPARE(outcome.code, isAsync ? async : post);
        QCOMPARE(!storage.requestLog().isEmpty(), retried);
        // Qt resends a request once when the connection closed unanswered.
        QVERIFY(!gateway.apiRequests().isEmpty());

        // Tells whether the bytes come from the direct attempt. post() hands them out even after a
        // fruitless fallback, postAsync() only when there was none. For the 404 reply "nope",
        // post() gives an object with http_status 404 and postAsync() gives nothing.
        const bool directBytes = !isAsync || !retried;
        if (outcome.code == ErrorCode::NoError || (directBytes && Answer(answer) == Answer::Encrypted))
            QCOMPARE(jsonOf(outcome.bytes), reply);
        if (!isAsync && Answer(answer) == Answer::PlainJson) // post leaves the raw body
            QCOMPARE(jsonOf(outcome.bytes), reply);
        if (isAsync && outcome.code == ErrorCode::ApiConfigDecryptionError)
            QVERIFY(outcome.bytes.isEmpty());
        if (isAsync && retried)
            QVERIFY(outcome.bytes.isEmpty());
    }
}

void TestGatewayController::selfSignedTlsIsNeverRetried_data()
{
    envelopeRoundTrip_data();
}

void TestGatewayController::selfSignedTlsIsNeverRetried()
{
    QFETCH(bool, async);
    TestGateway gateway;
    TestGateway storage;
    // The certificate is made when the test runs, so a machine where that fails skips the test
    // instead of reporting a wrong result.
    if (!gateway.startTls())
        QSKIP("openssl could not make a certificate");
    QVERIFY(storage.start());
    useStorage(storage.baseUrl(QStringLiteral("s/")));
    QVERIFY(gateway.baseUrl().startsWith(QLatin1String("https://")));

    // A certificate error is final in both forms, unlike a dropped connection, which starts the
    // fallback. The gateway sees no request because the client gives up during the handshake,
    // before it sends anything, and the empty storage log shows that no proxy was looked for.
    const Outcome outcome = send(async, gateway.baseUrl(), QJsonObject{{QStringLiteral("a"), 1}});
    QCOMPARE(outcome.code, ErrorCode::ApiConfigSslError);
    QVERIFY(gateway.apiRequests().isEmpty());
    QVERIFY(storage.requestLog().isEmpty());
}

// Checks the retry decision on its own, without any server. The rows also fix which input wins: a
// reply that did not decrypt, a timeout or a cancelled transfer is retried whatever the body says;
// after that the http_status in the body decides, and the network error counts only where the body
// settles nothing.
void TestGatewayController::retryTable_data()
{
    QTest::addColumn<int>("networkError");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decrypted");
    QTest::addColumn<bool>("retry");

    const int none = QNetworkReply::NoError;
    // Qt reports this error for HTTP 404. The rows for 402, 408, 409, 422 and 501 use it merely as
    // some network error, to show that a final status in the body outweighs it.
    const int notFound = QNetworkReply::ContentNotFoundError;
    QTest::newRow("not decrypted") << none << QByteArray("{}") << false << true;
    QTest::newRow("timeout") << int(QNetworkReply::TimeoutError) << QByteArray("{}") << true << true;
    QTest::newRow("cancelled") << int(QNetworkReply::OperationCanceledError) << QByteArray() << true << true;
    QTest::newRow("html") << none << QByteArray("<html></html>") << true << true;
    QTest::newRow("402") << notFound << QByteArray(R"({"http_status":402})") << true << false;
    QTest::newRow("408") << notFound << QByteArray(R"({"http_status":408})") << true << false;
    QTest::newRow("409") << notFound << QByteArray(R"({"http_status":409})") << true << false;
    // Each of these texts makes a 404 final. The first two end in arbitrary words, so the
    // comparison cannot demand that the whole message be equal.
    for (const char *text : {"No active configuration found for x", "No non-revoked public key found for y",
                             "Account not found.", "QR session not found", "Session not found"}) {
        QTest::addRow("404 %s", text) << none << QByteArray(R"({"http_status":404,"message":")") + text + "\"}" << true
                                      << false;
    }
    // The same status with an unknown text is retried even without a network error, because a
    // block page or a wrong server may answer 404 too. The next row shows that the match is
    // case-sensitive.
    QTest::newRow("404 other, no error") << none << QByteArray(R"({"http_status":404,"message":"x"})") << true << true;
    QTest::newRow("404 case differs") << notFound << QByteArray(R"({"http_status":404,"message":"account not found."})")
                                      << true << true;
    QTest::newRow("422 not activated")
        << notFound
        << QByteArray(
               R"({"http_status":422,"message":"Failed to retrieve subscription information. Is it activated?"})")
        << true << false;
    QTest::newRow("422 other, no error") << none << QByteArray(R"({"http_status":422})") << true << true;
    QTest::newRow("501 update") << notFound
                                << QByteArray(R"({"http_status":501,"message":"client version update is required"})")
                                << true << false;
    QTest::newRow("501 other") << none << QByteArray(R"({"http_status":501})") << true << true;
    // A body that claims success does not cancel a network error: the transfer ended badly, so the
    // request is retried.
    QTest::newRow("200, error") << int(QNetworkReply::RemoteHostClosedError) << QByteArray(R"({"http_status":200})")
                                << true << true;
    // Without http_status in the body the network error decides alone: none means a good reply,
    // any error a retry. These two rows differ in nothing else that matters.
    QTest::newRow("no status, no error") << none << QByteArray(R"({"a":1})") << true << false;
    QTest::newRow("no status, error") << int(QNetworkReply::UnknownContentError) << QByteArray(R"({"a":1})") << true
                                      << true;
}

void TestGatewayController::retryTable()
{
    QFETCH(int, networkError);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decrypted);
    QFETCH(bool, retry);
    // The table keeps the network error as a plain int, which saves registering the Qt enumeration
    // as a column type; the cast turns it back.
    QCOMPARE(GatewayProxyFallback::shouldRetryViaProxy(QNetworkReply::NetworkError(networkError), bytes, decrypted),
             retry);
}

void TestGatewayController::redirectIsAFailedAttempt_data()
{
    QTest::addColumn<bool>("async");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sameHost");
    for (bool async : {false, true}) {
        // By the usual HTTP rules 307 repeats the POST at the new address, while clients commonly
        // turn 302 into a GET. Neither may be followed, and with two targets and two forms this
        // makes eight rows.
        for (int status : {307, 302}) {
            for (bool sameHost : {false, true}) {
                QTest::addRow("%s %d to %s", async ? "postAsync" : "post", status,
                              sameHost ? "the same host" : "another host")
                    << async << status << sameHost;
            }
        }
    }
}

void TestGatewayController::redirectIsAFailedAttempt()
{
    QFETCH(bool, async);
    QFETCH(int, status);
    QFETCH(bool, sameHost);

    // The gateway redirects; the target would answer like a good gateway.
    TestGateway direct;
    TestGateway elsewhere;
    TestGateway storage;
    TestGateway proxies;
    QVERIFY(direct.start() && elsewhere.start() && storage.start() && proxies.start());
    const QString target = sameHost ? direct.baseUrl(QStringLiteral("moved/v1/test"))
                                    : elsewhere.baseUrl(QStringLiteral("v1/test"));
    // If a redirect were followed, the target would answer correctly, and the name under "via"
    // would tell where the reply came from. The test can therefore not pass by accident because
    // the target failed.
    direct.setApiHandler([&](const GatewayRequest &request) {
        if (request.http.path.startsWith("/moved/"))
            return TestGateway::encryptedReply(request, QJsonObject{{QStringLiteral("via"), QStringLiteral("moved")}});
        return HttpResponse::redirect(status, target);
    });
    elsewhere.setApiReply(QJsonObject{{QStringLiteral("via"), QStringLiteral("elsewhere")}});

    // The fallback goes on to a proxy that answers.
    const QString proxy = proxies.baseUrl(QStringLiteral("p/"));
    storage.setFile(QStringLiteral("/s/endpoints.json"), TestGateway::encryptedStorageFile({proxy}));
    useStorage(storage.baseUrl(QStringLiteral("s/")));
    proxies.setHealthy(QStringLiteral("p/"), true);
    proxies.setApiReply(QJsonObject{{QStringLiteral("via"), QStringLiteral("proxy")}});

    const Outcome outcome = send(async, direct.baseUrl(), QJsonObject{{QStringLiteral("x"), 1}});
    QCOMPARE(outcome.code, ErrorCode::NoError);
    QCOMPARE(jsonOf(outcome.bytes).value(QStringLiteral("via")).toString(), QStringLiteral("proxy"));
    // One log line is the whole proof for the same-host rows: a followed redirect would add a
    // second request under /moved/. The other host is covered by its own empty log.
    QCOMPARE(direct.requestLog(), QStringList{QStringLiteral("POST /v1/test")});
    QVERIFY(elsewhere.requestLog().isEmpty());
    QCOMPARE(proxies.apiRequests().size(), 1);

    // Without a proxy the redirect ends the request as a failed download.
    GatewayController::resetSelectedProxy();
    proxies.setHealthy(QStringLiteral("p/"), false);
    // The proxy redirects as well. Should it be asked in spite of its health flag, it still has no
    // usable reply, and the empty log of the other host at the end covers redirects from a proxy
    // too. The selected proxy was reset first, because the first half chose it and it would
    // otherwise take this request.
    proxies.setApiResponse(HttpResponse::redirect(status, elsewhere.baseUrl(QStringLiteral("v1/test"))));
    direct.clearRecords();
    const Outcome failed = send(async, direct.baseUrl(), QJsonObject{{QStringLiteral("x"), 1}});
    QCOMPARE(failed.code, ErrorCode::ApiConfigDownloadError);
    // Tests for a missing JSON object instead of empty bytes, because post() may leave the raw
    // body of the direct attempt in the buffer.
    QVERIFY(jsonOf(failed.bytes).isEmpty());
    QCOMPARE(direct.requestLog(), QStringList{QStringLiteral("POST /v1/test")});
    QVERIFY(elsewhere.requestLog().isEmpty());
}

void TestGatewayController::replyShapeOfTheCall_data()
{
    envelopeRoundTrip_data();
}

void TestGatewayController::replyShapeOfTheCall()
{
    QFETCH(bool, async);
    TestGateway gateway;
    QVERIFY(gateway.start());
    // The same array is sent for both shapes, so any difference in the result comes from
    // setReplyShape() alone. It is encrypted by hand because encryptedReply() is given JSON
    // objects.
    const QByteArray array = R"([{"id":"a"}])";
    gateway.setApiHandler([&array](const GatewayRequest &request) {
        return HttpResponse{200, "application/octet-stream", TestGateway::aesEncrypt(array, request.key, request.iv)};
    });

    for (const GatewayReplyShape shape : {GatewayReplyShape::Object, GatewayReplyShape::ObjectOrArray}) {
        // A new controller for each shape, and the shape is set before the request goes out, so
        // the second round cannot inherit the setting of the first.
        auto controller =
            QSharedPointer<GatewayController>::create(gateway.baseUrl(), false, 5000, false, m_store->repository.get());
        controller->setReplyShape(shape);
        GatewayController::Result result;
        if (async) {
            QFuture<GatewayController::Result> future = controller->postAsync(kTemplate, QJsonObject());
            QVERIFY(tessaro::test::waitFor([&future] { return future.isFinished(); }, kWaitMs));
            result = future.result();
        } else {
            result.first = *tessaro::test::runOnWorker(
                [&] { return controller->post(kTemplate, QJsonObject(), result.second); });
        }
        if (shape == GatewayReplyShape::ObjectOrArray) {
            QCOMPARE(result.first, ErrorCode::NoError);
            QCOMPARE(result.second, array);
        } else {
            // A call that takes an object refuses an array as undecryptable
            // (no proxy to fall back to).
            QCOMPARE(result.first, async ? ErrorCode::ApiConfigDownloadError : ErrorCode::ApiConfigDecryptionError);
        }
    }
}

void TestGatewayController::repliesAtTheSizeLimit_data()
{
    QTest::addColumn<bool>("async");
    QTest::addColumn<qint64>("size");     // of the encrypted body
    QTest::addColumn<ErrorCode>("error"); // for postAsync; post gives 1100 too
    const qint64 limit = GatewayReplyData::kMaxReplySize;
    for (bool async : {false, true}) {
        const char *mode = async ? "postAsync" : "post";
        QTest::addRow("%s, just within the limit", mode) << async << limit << ErrorCode::NoError;
        // Encrypted bodies grow in steps of 16 bytes, so this is the smallest body past the limit.
        // The pair of rows thus fixes the exact edge.
        QTest::addRow("%s, one block past the limit", mode) << async << limit + 16 << ErrorCode::ApiConfigDownloadError;
    }
}

void TestGatewayController::repliesAtTheSizeLimit()
{
    QFETCH(bool, async);
    QFETCH(qint64, size);
    QFETCH(ErrorCode, error);
    TestGateway gateway;
    QVERIFY(gateway.start());
    // A well-formed reply whose encrypted body is exactly size bytes.
    gateway.setApiHandler([size](const GatewayRequest &request) {
        // Example with a body of 4096 bytes: the text has to be 4096 - 16 = 4080 bytes, because
        // padding adds a full block. The opening part takes 11 bytes and the closing part 2, which
        // leaves 4067 bytes of filler.
        const QByteArray head = R"({"filler":")";
        const QByteArray tail = R"("})";
        // PKCS#7 adds a whole block to a text of a whole number of blocks.
        const QByteArray text = head + QByteArray(size - 16 - head.size() - tail.size(), 'x') + tail;
        return HttpResponse{200, "application/octet-stream", TestGateway::aesEncrypt(text, request.key, request.iv)};
    });

    // The GUI thread's event latency meanwhile, for people to look at.
    qint64 worstGapMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(5);
    // restart() returns the time since the last tick. While the GUI thread is busy the timer
    // cannot fire, so the next tick comes late and the gap shows how long events had to wait. The
    // value is printed and not compared, since it depends on the machine.
    connect(&ticker, &QTimer::timeout, &ticker, [&] { worstGapMs = qMax(worstGapMs, sinceTick.restart()); });
    // QElapsedTimer::restart() needs a timer that is already running, so this one starts before
    // the ticker can fire.
    sinceTick.start();
    ticker.start();
    const Outcome outcome = send(async, gateway.baseUrl(), QJsonObject{{QStringLiteral("x"), 1}});
    ticker.stop();
    qInfo("reply of %lld bytes: worst GUI event latency %lld ms", size, worstGapMs);

    QCOMPARE(outcome.code, error);
    // The filler is what remains of the text after the 13 characters around it, so a reply cut
    // short anywhere would not give this length.
    if (error == ErrorCode::NoError)
        QCOMPARE(jsonOf(outcome.bytes).value(QStringLiteral("filler")).toString().size(),
                 size - 16 - qsizetype(strlen(R"({"filler":""})")));
}

// Follows one blocking fallback from end to end: the direct attempt is dropped, the storage lists
// are searched in order, a healthy proxy takes over the unchanged request, and both the list and
// the proxy are remembered. The last part sends a second request to show that the choice lasts.
void TestGatewayController::blockingFallbackFindsProxyAndKeepsIt()
{
    TestGateway direct;
    TestGateway storage;
    TestGateway proxies;
    QVERIFY(direct.start() && storage.start() && proxies.start());
    direct.setApiResponse(HttpResponse::dropped());

    const QString serviceFile = TestGateway::serviceStorageFileName(QStringLiteral("vpn"), QStringLiteral("de"));
    const QString proxyA = proxies.baseUrl(QStringLiteral("pa/"));
    const QString proxyB = proxies.baseUrl(QStringLiteral("pb/"));
    // An ftp address stands between the two proxies. Entries that are not http or https are
    // dropped when a list is read, and must not spoil the usable ones around them.
    const QByteArray file = TestGateway::encryptedStorageFile({proxyA, QStringLiteral("ftp://127.0.0.1/x/"), proxyB});
    // The first list's service file does not decrypt and it has no general
    // file; the second list has the service file.
    storage.setFile(QStringLiteral("/s1/") + serviceFile, "bm90IGEgbGlzdA==");
    storage.setFile(QStringLiteral("/s2/") + serviceFile, file);
    useStorage(storage.baseUrl(QStringLiteral("s1/")), storage.baseUrl(QStringLiteral("s2/")));

    proxies.setHealthy(QStringLiteral("pa/"), false);
    proxies.setHealthy(QStringLiteral("pb/"), true);
    // The first proxy drops API requests as well as being unhealthy, so the good reply can only
    // come from the second one.
    proxies.setApiHandler([](const GatewayRequest &request) {
        if (request.http.path.startsWith("/pb/"))
            return TestGateway::encryptedReply(request, QJsonObject{{QStringLiteral("via"), QStringLiteral("pb")}});
        return HttpResponse::dropped();
    });

    const QJsonObject payload{{QStringLiteral("service_type"), QStringLiteral("vpn")},
                              {QStringLiteral("user_country_code"), QStringLiteral("de")}};
    const Outcome outcome = send(false, direct.baseUrl(), payload);
    QCOMPARE(outcome.code, ErrorCode::NoError);
    QCOMPARE(jsonOf(outcome.bytes).value(QStringLiteral("via")).toString(), QStringLiteral("pb"));

    // The order is part of the contract: within a list the file for the service comes before the
    // general one, and the second list is asked only after the first gave nothing usable. The
    // search ends at the first good file, so the general file of the second list is not asked for.
    QCOMPARE(storage.requestLog(),
             QStringList({QStringLiteral("GET /s1/") + serviceFile, QStringLiteral("GET /s1/endpoints.json"),
                          QStringLiteral("GET /s2/") + serviceFile}));
    // The list is cached exactly as it was downloaded, still encrypted, under a key made of
    // service type and country.
    QCOMPARE(m_store->repository->getProxyUrls(QStringLiteral("service_vpn_country_de")), file);
    QCOMPARE(GatewayController::selectedProxy(), proxyB);

    // The proxy got the very request sent directly: same key and request id.
    const qsizetype directCount = direct.apiRequests().size();
    // Qt may resend a dropped request, so the number of direct requests is not fixed. It is noted
    // here and compared at the end to show that the second request never went to the direct
    // gateway.
    QVERIFY(directCount > 0);
    const GatewayRequest sent = direct.apiRequests().first();
    const QList<GatewayRequest> viaProxy = proxies.apiRequests();
    QVERIFY(!viaProxy.isEmpty());
    QCOMPARE(viaProxy.last().http.path, QByteArray("/pb/v1/test"));
    QCOMPARE(viaProxy.last().payload, payload);
    // The client makes key, iv and request id once per request. A proxy has to receive the same
    // ones, because the reply is decrypted with the key of the original envelope.
    for (const GatewayRequest &request : viaProxy) {
        QCOMPARE(request.requestId, sent.requestId);
        QCOMPARE(request.key, sent.key);
        QCOMPARE(request.iv, sent.iv);
    }
    QVERIFY(proxies.requestLog().contains(QStringLiteral("GET /pb/lmbd-health")));
    for (const QString &line : proxies.requestLog())
        QVERIFY2(!line.contains(QLatin1String("/x/")), qPrintable(line));

    // From now on every request goes to the selected proxy, whatever the
    // endpoint, without a new health check.
    proxies.clearRecords();
    // No test server listens at this endpoint, so success shows that the address was replaced by
    // the selected proxy. The log then holds a single POST without a health check before it.
    const Outcome next =
        send(false, QStringLiteral("http://127.0.0.1:9/"), QJsonObject{}, 5000, false, QStringLiteral("%1v1/next"));
    QCOMPARE(next.code, ErrorCode::NoError);
    QCOMPARE(proxies.requestLog(), QStringList{QStringLiteral("POST /pb/v1/next")});
    QCOMPARE(direct.apiRequests().size(), directCount);
}

void TestGatewayController::blockingFallbackTriesSelectedProxyFirst()
{
    TestGateway direct;
    TestGateway storage;
    TestGateway proxies;
    QVERIFY(direct.start() && storage.start() && proxies.start());
    direct.setApiResponse(HttpResponse::dropped());
    const QString proxyA = proxies.baseUrl(QStringLiteral("pa/"));
    const QString proxyB = proxies.baseUrl(QStringLiteral("pb/"));
    useStorage(storage.baseUrl(QStringLiteral("s/")));
    proxies.setHealthy(QStringLiteral("pa/"), true);
    proxies.setHealthy(QStringLiteral("pb/"), true);
    // The handler holds a reference to this flag, so clearing it later makes the first proxy fail
    // without a new handler.
    bool proxyAWorks = true;
    proxies.setApiHandler([&proxyAWorks](const GatewayRequest &request) {
        const bool viaA = request.http.path.startsWith("/pa/");
        // A plain JSON reply with status 200 is no network error, yet it does not decrypt. That is
        // enough for the fallback to pass over this proxy.
        if (viaA && !proxyAWorks)
            return HttpResponse::json(R"({"plain":true})"); // looks filtered
        return TestGateway::encryptedReply(request, QJsonObject{{QStringLiteral("via"), viaA ? "pa" : "pb"}});
    });

    // The first fallback selects the only proxy listed.
    storage.setFile(QStringLiteral("/s/endpoints.json"), TestGateway::encryptedStorageFile({proxyA}));
    QCOMPARE(send(false, direct.baseUrl(), QJsonObject{}).code, ErrorCode::NoError);
    QCOMPARE(GatewayController::selectedProxy(), proxyA);

    // The selected proxy now fails: requests go to it, the fallback tries it
    // first without a health check, then the list, and selects another.
    proxyAWorks = false;
    storage.setFile(QStringLiteral("/s/endpoints.json"), TestGateway::encryptedStorageFile({proxyA, proxyB}));
    // Clears the traffic of the first request, so that the log positions checked below belong to
    // the second one alone.
    proxies.clearRecords();
    const Outcome outcome = send(false, direct.baseUrl(), QJsonObject{});
    QCOMPARE(outcome.code, ErrorCode::NoError);
    QCOMPARE(jsonOf(outcome.bytes).value(QStringLiteral("via")).toString(), QStringLiteral("pb"));
    QCOMPARE(GatewayController::selectedProxy(), proxyB);
    const QStringList log = proxies.requestLog();
    QVERIFY2(log.size() >= 3, qPrintable(log.join(QLatin1Char(','))));
    // The first entry is the request itself, which goes to the selected proxy in place of the
    // endpoint; the second is the fallback trying that proxy again. The first proxy is also in the
    // new list and can be asked once more, so the rest is checked by a minimum length and the last
    // entry.
    QCOMPARE(log.at(0), QStringLiteral("POST /pa/v1/test"));
    QCOMPARE(log.at(1), QStringLiteral("POST /pa/v1/test"));
    QCOMPARE(log.last(), QStringLiteral("POST /pb/v1/test"));
    // With a proxy already selected, this fallback sends no health checks at all.
    // blockingFallbackFindsProxyAndKeepsIt() starts without one and does see a check.
    for (const QString &line : log)
        QVERIFY2(!line.endsWith(QLatin1String("lmbd-health")), qPrintable(line));
}

void TestGatewayController::asyncFallbackTriesFirstHealthyProxy()
{
    TestGateway direct;
    TestGateway storage;
    TestGateway proxies;
    QVERIFY(direct.start() && storage.start() && proxies.start());
    // The gateway never answers, so the fallback starts only once the transfer timeout has run
    // out. The requests below pass 500 ms to keep that wait short.
    direct.setApiResponse(HttpResponse::silent());
    const QString proxyA = proxies.baseUrl(QStringLiteral("pa/"));
    const QString proxyB = proxies.baseUrl(QStringLiteral("pb/"));
    storage.setFile(QStringLiteral("/s/endpoints.json"), TestGateway::encryptedStorageFile({proxyA, proxyB}));
    useStorage(storage.baseUrl(QStringLiteral("s/")));
    proxies.setHealthy(QStringLiteral("pa/"), false);
    proxies.setHealthy(QStringLiteral("pb/"), true);
    proxies.setApiReply(QJsonObject{{QStringLiteral("via"), QStringLiteral("proxy")}});

    // No service type: only the general file is asked for.
    const Outcome outcome = send(true, direct.baseUrl(), QJsonObject{{QStringLiteral("x"), 1}}, 500);
    QCOMPARE(outcome.code, ErrorCode::NoError);
    QCOMPARE(jsonOf(outcome.bytes).value(QStringLiteral("via")).toString(), QStringLiteral("proxy"));
    QCOMPARE(storage.requestLog(), QStringList{QStringLiteral("GET /s/endpoints.json")});
    QCOMPARE(GatewayController::selectedProxy(), proxyB);
    // The asynchronous form sends the request only to a proxy that passed its health check: the
    // unhealthy first proxy gets no POST, and the second gets exactly one.
    QCOMPARE(proxies.apiRequests().size(), 1);
    QCOMPARE(proxies.apiRequests().first().http.path, QByteArray("/pb/v1/test"));
    // Without service type and country both places in the key stay empty, which gives the double
    // underscore. The comparison builds the file anew, so it relies on encryptedStorageFile()
    // giving equal bytes for equal lists.
    QCOMPARE(m_store->repository->getProxyUrls(QStringLiteral("service__country_")),
             TestGateway::encryptedStorageFile({proxyA, proxyB}));

    // Without a healthy proxy the asynchronous form ends with 1100.
    GatewayController::resetSelectedProxy();
    proxies.setHealthy(QStringLiteral("pb/"), false);
    proxies.clearRecords();
    const Outcome none = send(true, direct.baseUrl(), QJsonObject{{QStringLiteral("x"), 1}}, 500);
    QCOMPARE(none.code, ErrorCode::ApiConfigDownloadError);
    QVERIFY(none.bytes.isEmpty());
    // Health checks may have been made, but the payload went to no proxy, since none was healthy.
    QVERIFY(proxies.apiRequests().isEmpty());
}

void TestGatewayController::cachedListUsedWhenStorageUnreachable_data()
{
    envelopeRoundTrip_data();
}

void TestGatewayController::cachedListUsedWhenStorageUnreachable()
{
    QFETCH(bool, async);
    TestGateway direct;
    TestGateway proxies;
    QVERIFY(direct.start() && proxies.start());
    // The direct reply is plain JSON (not decryptable): the fallback runs.
    direct.setApiResponse(HttpResponse::json(R"({"ok":true})"));
    QString unreachable;
    {
        // The server is started only to obtain a real local address and is gone at the end of this
        // block. Connections to that address then fail quickly instead of running into a timeout.
        TestGateway closed;
        QVERIFY(closed.start());
        unreachable = closed.baseUrl(QStringLiteral("s/"));
    }
    useStorage(unreachable);
    const QString proxy = proxies.baseUrl(QStringLiteral("p/"));
    proxies.setHealthy(QStringLiteral("p/"), true);
    proxies.setApiReply(QJsonObject{{QStringLiteral("cached"), true}});
    const QByteArray cached = TestGateway::encryptedStorageFile({proxy});
    // The key has to match the service type and country of the payload below, otherwise the
    // fallback would not find this list.
    QVERIFY(m_store->repository->setProxyUrls(QStringLiteral("service_vpn_country_fr"), cached));

    const QJsonObject payload{{QStringLiteral("service_type"), QStringLiteral("vpn")},
                              {QStringLiteral("user_country_code"), QStringLiteral("fr")}};
    const Outcome outcome = send(async, direct.baseUrl(), payload);
    QCOMPARE(outcome.code, ErrorCode::NoError);
    QCOMPARE(jsonOf(outcome.bytes).value(QStringLiteral("cached")).toBool(), true);
    QCOMPARE(GatewayController::selectedProxy(), proxy);
    // A failed download must leave the cached list as it was, or the next request would have
    // nothing to fall back on.
    QCOMPARE(m_store->repository->getProxyUrls(QStringLiteral("service_vpn_country_fr")), cached);
}

void TestGatewayController::oversizedStorageFileSkipped_data()
{
    envelopeRoundTrip_data();
}

void TestGatewayController::oversizedStorageFileSkipped()
{
    QFETCH(bool, async);
    TestGateway direct;
    TestGateway storage;
    TestGateway proxies;
    QVERIFY(direct.start() && storage.start() && proxies.start());
    direct.setApiResponse(HttpResponse::dropped());
    const QString proxyA = proxies.baseUrl(QStringLiteral("pa/"));
    const QString proxyB = proxies.baseUrl(QStringLiteral("pb/"));
    // The first list's file is a well-formed list padded to 10 MiB; the
    // second list's file is an ordinary one.
    QByteArray padded = TestGateway::plainStorageFile({proxyA});
    // White space after the first character keeps the JSON valid, so this list would still name a
    // usable proxy if it were read. Only its size can be the reason to skip it.
    padded.insert(1, QByteArray(10 * 1024 * 1024, ' '));
    storage.setFile(QStringLiteral("/s1/endpoints.json"), TestGateway::encryptedStorageText(padded));
    storage.setFile(QStringLiteral("/s2/endpoints.json"), TestGateway::encryptedStorageFile({proxyB}));
    useStorage(storage.baseUrl(QStringLiteral("s1/")), storage.baseUrl(QStringLiteral("s2/")));
    // Both proxies are healthy and would give the same reply, so the path in the proxy log is what
    // shows which list was used.
    proxies.setHealthy(QStringLiteral("pa/"), true);
    proxies.setHealthy(QStringLiteral("pb/"), true);
    proxies.setApiReply(QJsonObject{{QStringLiteral("via"), QStringLiteral("proxy")}});

    const Outcome outcome = send(async, direct.baseUrl(), QJsonObject{{QStringLiteral("x"), 1}});
    QCOMPARE(outcome.code, ErrorCode::NoError);
    QCOMPARE(proxies.apiRequests().size(), 1);
    QCOMPARE(proxies.apiRequests().first().http.path, QByteArray("/pb/v1/test"));
    QCOMPARE(GatewayController::selectedProxy(), proxyB);
}

// A request sent with isDev reads the development list alone and takes its file as plain JSON. The
// other storage file names the same proxy and would work as well, so the storage log has to show
// which of the two was read.
void TestGatewayController::developmentEnvironmentReadsPlainLists()
{
    TestGateway direct;
    TestGateway storage;
    TestGateway proxies;
    QVERIFY(direct.start() && storage.start() && proxies.start());
    direct.setApiResponse(TestGateway::htmlErrorPage(503));
    const QString proxy = proxies.baseUrl(QStringLiteral("p/"));
    const QByteArray plain = TestGateway::plainStorageFile({proxy});
    storage.setFile(QStringLiteral("/dev/endpoints.json"), plain);
    storage.setFile(QStringLiteral("/prod/endpoints.json"), TestGateway::encryptedStorageFile({proxy}));
    useStorage(storage.baseUrl(QStringLiteral("prod/")), QString(), storage.baseUrl(QStringLiteral("dev/")));
    proxies.setHealthy(QStringLiteral("p/"), true);
    proxies.setApiReply(QJsonObject{{QStringLiteral("dev"), true}});

    const Outcome outcome = send(false, direct.baseUrl(), QJsonObject{}, 5000, true);
    QCOMPARE(outcome.code, ErrorCode::NoError);
    QCOMPARE(jsonOf(outcome.bytes).value(QStringLiteral("dev")).toBool(), true);
    QCOMPARE(storage.requestLog(), QStringList{QStringLiteral("GET /dev/endpoints.json")});
    // The plain file is cached unencrypted, in the form it arrived in, so a later reader has to
    // know that it came from the development list.
    QCOMPARE(m_store->repository->getProxyUrls(QStringLiteral("service__country_")), plain);
}

void TestGatewayController::storageFileHelpers()
{
    // An empty part is left empty and not dropped, so the key ends in an underscore and cannot
    // collide with the key of a real country.
    QCOMPARE(GatewayProxyFallback::proxyCacheKey(QStringLiteral("vpn"), QString()),
             QStringLiteral("service_vpn_country_"));

    QStringList urls;
    // The files for the service come first for all addresses, then the general file for all
    // addresses, so a specific list anywhere in the set is preferred to a general one. The
    // blocking test sees another order only because each of its two lists holds a single address
    // and the lists are taken in turn.
    GatewayProxyFallback::appendStorageFileUrls(urls, {QStringLiteral("https://a/"), QStringLiteral("https://b/")},
                                                QStringLiteral("s"), QStringLiteral("nl"));
    // "endpoints-s-nl" in URL-safe Base64 without padding.
    QCOMPARE(urls,
             QStringList({QStringLiteral("https://a/ZW5kcG9pbnRzLXMtbmw.json"),
                          QStringLiteral("https://b/ZW5kcG9pbnRzLXMtbmw.json"),
                          QStringLiteral("https://a/endpoints.json"), QStringLiteral("https://b/endpoints.json")}));

    // Cached payloads: good, wrong secret, not a list, and URLs that are not
    // http(s), which are dropped.
    const QStringList list{QStringLiteral("https://p1.example/"), QStringLiteral("http://p2.example:8080/x/")};
    QCOMPARE(GatewayProxyFallback::getCachedProxyUrls(TestGateway::encryptedStorageFile(list), false), list);
    QVERIFY(GatewayProxyFallback::getCachedProxyUrls(TestGateway::encryptedStorageFile(list, QStringLiteral("other")),
                                                     false)
                .isEmpty());
    // The second argument tells the form of the data: false expects an encrypted file, true a
    // plain one. A plain list read as encrypted gives no addresses instead of being accepted
    // unverified.
    QVERIFY(GatewayProxyFallback::getCachedProxyUrls(TestGateway::plainStorageFile(list), false).isEmpty());
    QCOMPARE(GatewayProxyFallback::getCachedProxyUrls(TestGateway::plainStorageFile(list), true), list);
    QVERIFY(GatewayProxyFallback::getCachedProxyUrls(QByteArray(R"({"a":1})"), true).isEmpty());
    // One good address among three with other schemes: the bad ones are dropped one by one, and
    // the list as a whole is kept.
    QCOMPARE(GatewayProxyFallback::getCachedProxyUrls(
                 TestGateway::plainStorageFile({QStringLiteral("file:///etc/"), QStringLiteral("javascript:alert(1)"),
                                                QStringLiteral("socks5://h:1/"), list.first()}),
                 true),
             QStringList{list.first()});
}

// Sends three requests in strict kill switch mode: with no service running, with one that accepts
// the allowance and with one that refuses it. All three must succeed, since the allowance is an
// attempt and not a condition for sending.
void TestGatewayController::strictKillSwitchAllowsGatewayAddress()
{
    TestGateway gateway;
    QVERIFY(gateway.start());

    // Without the service the request goes on, with a warning.
    {
        GatewayController controller(gateway.baseUrl(), false, 5000, true, m_store->repository.get());
        QByteArray bytes;
        QCOMPARE(*tessaro::test::runOnWorker([&] { return controller.post(kTemplate, QJsonObject{}, bytes); }),
                 ErrorCode::NoError);
        QVERIFY(Logger::getLogFile().contains(QLatin1String("IpcClient::withInterface(): Service is not running")));
    }

    tessaro::test::ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    {
        GatewayController controller(gateway.baseUrl(), false, 5000, true, m_store->repository.get());
        QByteArray bytes;
        QCOMPARE(*tessaro::test::runOnWorker([&] { return controller.post(kTemplate, QJsonObject{}, bytes); }),
                 ErrorCode::NoError);
    }
    QVERIFY(standin.waitForCalls(QStringLiteral("addKillSwitchAllowedRange")));
    const QJsonObject call = standin.calls(QStringLiteral("addKillSwitchAllowedRange")).first();
    // The service gets the bare host, without scheme, port or path. The inner array is the single
    // argument, a list of addresses, and the outer one is the argument list of the call.
    QCOMPARE(call.value(QStringLiteral("args")).toArray(), QJsonArray{QJsonArray{QStringLiteral("127.0.0.1")}});

    // A refused allowance is only logged.
    standin.setReply(QStringLiteral("addKillSwitchAllowedRange"), false);
    QVERIFY(standin.reload());
    {
        GatewayController controller(gateway.baseUrl(), false, 5000, true, m_store->repository.get());
        QByteArray bytes;
        QCOMPARE(*tessaro::test::runOnWorker([&] { return controller.post(kTemplate, QJsonObject{}, bytes); }),
                 ErrorCode::NoError);
    }
    QVERIFY(Logger::getLogFile().contains(
        QLatin1String("GatewayController::prepareRequest(): Failed to execute remote addKillSwitchAllowedRange call")));
    QVERIFY(standin.stop());
    // One request for each of the three situations, so none was held back or sent twice.
    QCOMPARE(gateway.apiRequests().size(), 3);
}

void TestGatewayController::cancelEndsBlockingPost()
{
    TestGateway gateway;
    TestGateway storage;
    QVERIFY(gateway.start() && storage.start());
    useStorage(storage.baseUrl(QStringLiteral("s/")));

    // The timeout is as long as a full minute, so an early end of the request can only come from
    // cancel().
    GatewayController controller(gateway.baseUrl(), false, 60000, false, m_store->repository.get());
    // Cancel once the request has reached the gateway (while post waits).
    gateway.setApiHandler([&controller](const GatewayRequest &) {
        // The handler runs while the request is being served. Queueing the call on the controller
        // lets the handler return its silent answer first and makes cancel() run from the event
        // loop, while post() is still waiting on its worker.
        QTimer::singleShot(0, &controller, &GatewayController::cancel);
        return HttpResponse::silent();
    });
    QByteArray bytes;
    // A cancel reports the same code as a timeout. retryTable() shows that a cancelled transfer on
    // its own would count as worth retrying, so the controller has to remember the cancel to keep
    // the fallback from starting.
    QCOMPARE(*tessaro::test::runOnWorker([&] { return controller.post(kTemplate, QJsonObject{}, bytes); }),
             ErrorCode::ApiConfigTimeoutError);
    QCOMPARE(gateway.apiRequests().size(), 1);
    QVERIFY(storage.requestLog().isEmpty()); // no fallback after a cancel

    // The controller still works for the next request.
    gateway.setApiReply(QJsonObject{{QStringLiteral("ok"), true}});
    // Shows that a cancel holds only for the request under way and leaves no mark that would end
    // the next one at once.
    QCOMPARE(*tessaro::test::runOnWorker([&] { return controller.post(kTemplate, QJsonObject{}, bytes); }),
             ErrorCode::NoError);
}

void TestGatewayController::postRefusedOnGuiThread()
{
    TestGateway gateway;
    QVERIFY(gateway.start());
    GatewayController controller(gateway.baseUrl(), false, 5000, false, m_store->repository.get());
    QByteArray bytes = "untouched";
    // Called directly, so it runs on the test's own thread, which is the GUI thread. Blocking
    // there would freeze the event loop, so post() has to return before it touches the buffer or
    // the network.
    QCOMPARE(controller.post(kTemplate, QJsonObject{}, bytes), ErrorCode::InternalError);
    QCOMPARE(bytes, QByteArray("untouched"));
    QVERIFY(gateway.requestLog().isEmpty());
    QVERIFY(Logger::getLogFile().contains(QLatin1String("GatewayController::post() refused on the GUI thread")));
}

void TestGatewayController::deadlineEndsLongFallback_data()
{
    envelopeRoundTrip_data();
}

void TestGatewayController::deadlineEndsLongFallback()
{
    QFETCH(bool, async);
    // The gateway and ten proxies never answer; four storage addresses list
    // the proxies. Without one overall bound this request would run for
    // minutes; the GUI thread's event latency is measured meanwhile.
    tessaro::test::LocalHttpServer stalling;
    QVERIFY(stalling.start());
    stalling.setResponse(HttpResponse::silent());
    // This address ends in a slash and serves twice: as the endpoint of the direct request and as
    // the start of the ten proxy addresses, which differ only in their path, p0/ to p9/.
    const QString dead = stalling.url(QStringLiteral("/")).toString();
    QStringList proxies;
    for (int i = 0; i < 10; ++i)
        proxies.append(dead + QStringLiteral("p%1/").arg(i));
    TestGateway storage;
    QVERIFY(storage.start());
    QStringList storageBases;
    for (int i = 0; i < 4; ++i) {
        const QString prefix = QStringLiteral("s%1/").arg(i);
        storage.setFile(QLatin1Char('/') + prefix + QStringLiteral("endpoints.json"),
                        TestGateway::encryptedStorageFile(proxies));
        storageBases.append(storage.baseUrl(prefix));
    }
    // The first two addresses go into the first list and the other two into the second, so the
    // deadline has to hold across several addresses in a list as well as across both lists.
    useStorage(storageBases.mid(0, 2).join(QStringLiteral(", ")), storageBases.mid(2).join(QStringLiteral(", ")));

    constexpr int kDeadlineMs = 4000;
    auto controller = QSharedPointer<GatewayController>::create(dead, false, 1000, false, m_store->repository.get());
    // The transfer timeout of 1000 ms bounds a single attempt, the deadline bounds the whole
    // request. It is set before sending; 4000 ms leave time for the direct attempt to fail and for
    // the fallback to be well under way when it strikes.
    controller->setDeadline(kDeadlineMs);

    qint64 worstGapMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, &ticker, [&] { worstGapMs = qMax(worstGapMs, sinceTick.restart()); });
    sinceTick.start();
    ticker.start();
    QElapsedTimer elapsed;
    elapsed.start();

    Outcome outcome;
    if (async) {
        QFuture<GatewayController::Result> future = controller->postAsync(kTemplate, QJsonObject{});
        QVERIFY(tessaro::test::waitFor([&future] { return future.isFinished(); }, kWaitMs));
        outcome.code = future.result().first;
    } else {
        // The worker gets the long wait explicitly. An empty result means that post() did not
        // return in that time, which the next check reports as a failure.
        const std::optional<ErrorCode> code = tessaro::test::runOnWorker(
            [&] { return controller->post(kTemplate, QJsonObject{}, outcome.bytes); }, kWaitMs);
        QVERIFY(code.has_value());
        outcome.code = *code;
    }
    ticker.stop();
    qInfo("%s: ended after %lld ms (deadline %d ms); worst GUI event latency %lld ms", async ? "postAsync" : "post",
          elapsed.elapsed(), kDeadlineMs, worstGapMs);
    // Both forms report a timeout here. Without a deadline, postAsync() would end a fruitless
    // fallback as a failed download, so the code also shows that it was the deadline which ended
    // the request.
    QCOMPARE(outcome.code, ErrorCode::ApiConfigTimeoutError);
    QVERIFY(!storage.requestLog().isEmpty()); // it did reach the fallback
    // Deliberately loose: the limit is the long wait and not the deadline, so a slow machine does
    // not fail the test. The measured time is printed for comparison.
    QVERIFY(elapsed.elapsed() < kWaitMs);
}

void TestGatewayController::cancelEndsAsyncRequestAtOnce()
{
    TestGateway gateway;
    QVERIFY(gateway.start());
    gateway.setApiResponse(HttpResponse::silent());
    auto controller =
        QSharedPointer<GatewayController>::create(gateway.baseUrl(), false, 60000, false, m_store->repository.get());
    // Two requests run on one controller at the same time, because cancel() has to end everything
    // pending and not just the latest request.
    QFuture<GatewayController::Result> first = controller->postAsync(kTemplate, QJsonObject{});
    QFuture<GatewayController::Result> second = controller->postAsync(kTemplate, QJsonObject{});
    // Cancelling before both have reached the gateway would test requests still being prepared.
    // The comparison is not for equality, since Qt may send a request again.
    QVERIFY(tessaro::test::waitFor([&gateway] { return gateway.apiRequests().size() >= 2; }, kWaitMs));
    QVERIFY(!first.isFinished());
    controller->cancel();
    for (const QFuture<GatewayController::Result> &future : {first, second}) {
        // No events are processed between cancel() and this check, so the futures have to be
        // finished inside the call. A caller may rely on that and need not wait.
        QVERIFY(future.isFinished()); // without waiting
        QCOMPARE(future.result().first, ErrorCode::ApiConfigTimeoutError);
        QVERIFY(future.result().second.isEmpty());
    }

    // The controller still works for the next request.
    gateway.setApiReply(QJsonObject{{QStringLiteral("ok"), true}});
    QFuture<GatewayController::Result> next = controller->postAsync(kTemplate, QJsonObject{});
    QVERIFY(tessaro::test::waitFor([&next] { return next.isFinished(); }, kWaitMs));
    QCOMPARE(next.result().first, ErrorCode::NoError);
}

void TestGatewayController::controllerDroppedBeforeAsyncReply()
{
    TestGateway gateway;
    QVERIFY(gateway.start());
    gateway.setApiResponse(HttpResponse::silent());

    auto controller =
        QSharedPointer<GatewayController>::create(gateway.baseUrl(), false, 60000, false, m_store->repository.get());
    QFuture<GatewayController::Result> future = controller->postAsync(kTemplate, QJsonObject{});
    QVERIFY(tessaro::test::waitFor([&gateway] { return !gateway.apiRequests().isEmpty(); }, kWaitMs));
    QVERIFY(!future.isFinished());
    // Gives up the test's reference while the reply is still outstanding. The future must not stay
    // pending for ever, since a caller waiting on it would hang; it ends like a timeout.
    controller.reset();
    QVERIFY(tessaro::test::waitFor([&future] { return future.isFinished(); }, kWaitMs));
    // Exactly one result has to be present: a future that finished without one would leave the
    // caller nothing to read from result().
    QCOMPARE(future.resultCount(), 1);
    QCOMPARE(future.result().first, ErrorCode::ApiConfigTimeoutError);
    QVERIFY(future.result().second.isEmpty());
}

void TestGatewayController::networkManagerAndClipboard()
{
    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    QVERIFY(manager);
    QCOMPARE(ApplicationServices::networkManager(), manager);
    QCOMPARE(manager->parent(), QCoreApplication::instance());

    // Starts out as the valid pointer, so a null afterwards proves that the worker ran and was
    // refused. A QNetworkAccessManager may be used only from the thread it lives in, so other
    // threads get none.
    QNetworkAccessManager *fromWorker = manager;
    QThread *worker = QThread::create([&fromWorker] { fromWorker = ApplicationServices::networkManager(); });
    worker->start();
    // Deleting a QThread that is still running aborts the program, so the test leaves before the
    // delete if the worker did not end.
    QVERIFY(worker->wait(kWaitMs));
    delete worker;
    QVERIFY(!fromWorker);

    QClipboard *clipboard = ApplicationServices::getClipboard();
    QVERIFY(clipboard);
    QCOMPARE(clipboard, QGuiApplication::clipboard());
    clipboard->setText(QStringLiteral("vpn://key"));
    QCOMPARE(clipboard->text(), QStringLiteral("vpn://key"));
}

// With the GUI module in use this macro creates a GUI application, which the clipboard and the GUI
// thread checks need. The moc output is included afterwards because the Q_OBJECT class is declared
// in a source file and not in a header.
QTEST_MAIN(TestGatewayController)
#include "tst_gatewaycontroller.moc"
