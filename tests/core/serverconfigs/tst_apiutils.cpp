// Gateway helpers: the reply-to-error mapping (as a table and through real
// replies from a local server), the paid-service key and subscription dates.

#include "core/configs/apiutils.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testenv.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QTest>
#include <QTimeZone>

#include <ctime>

using namespace tessaro;
using tessaro::test::HttpResponse;
using tessaro::test::LocalHttpServer;
using E = ErrorCode;
using N = QNetworkReply::NetworkError;

// Feeds crafted inputs to the ApiUtils helpers and compares each result with a value written in a
// table. The reply mapping is tested twice: directly, with made-up error codes and bodies, and
// through fetch(), which sends a real GET to a local server and passes what Qt reports to the same
// function. Paid-service keys are decoded again by keyText(), so both the envelope and the
// inflated JSON can be compared byte by byte. The date tests rely on initTestCase() having set the
// process time zone to UTC before their tables are built.
class TestApiUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test pairs the two slots by name: the one ending in _data fills the table first, then the
    // plain one runs once for each row.
    void replyMapping_data();
    void replyMapping();
    void realReplies_data();
    void realReplies();
    void transferTimeout();
    void selfSignedCertificate();

    void escapeUnicode_data();
    void escapeUnicode();
    void premiumKey_data();
    void premiumKey();
    void keyOnlyForPaidServices();

    void parseDate_data();
    void parseDate();
    void expiry_data();
    void expiry();
};

namespace {

// Holds both views of one finished reply, so a test can check the mapped code and also the Qt
// error that led to it.
struct Outcome
{
    ErrorCode code = E::NoError;
    N networkError = QNetworkReply::NoError;
};

// Sends one GET through a network access manager, the way the gateway client
// does, and maps the finished reply.
Outcome fetch(const QUrl &url, int transferTimeoutMs = 5000)
{
    // The manager lives as long as this call, so each fetch starts with no connection or cache
    // left from an earlier one.
    QNetworkAccessManager manager;
    // A proxy configured on the machine could otherwise take the request away from the local
    // server.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    // This also bounds the event loop below: a server that stops sending ends the reply with an
    // error instead of hanging the test.
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply *reply = manager.get(request);
    QList<QSslError> sslErrors;
    // The errors are only recorded, never ignored, so a bad certificate still makes the handshake
    // fail. They have to be collected while the loop runs, because the finished reply no longer
    // lists them.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [&sslErrors](const QList<QSslError> &errors) { sslErrors = errors; });
    QEventLoop loop;
    // Connected before the loop starts, so the finish cannot be missed. A reply that fails
    // finishes too, which is why no separate error handler is needed.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Without an HTTP response, as after a failed handshake, the attribute is invalid and toInt()
    // gives 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Outcome outcome;
    outcome.networkError = reply->error();
    // An aborted reply may already be closed, and reading a closed device only gives a warning and
    // no data. The mapping then gets an empty body.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    outcome.code = ApiUtils::checkNetworkReplyErrors(sslErrors, reply->errorString(), reply->error(), status, body);
    // The loop has returned, so no signal of the reply is still being handled and it can be
    // deleted directly. It also has to go before the manager, which owns it and is destroyed at
    // the end of the function.
    delete reply;
    return outcome;
}

QSslError anSslError()
{
    return QSslError(QSslError::SelfSignedCertificate);
}

// The inflated text of a key, without its "vpn://" prefix and header.
QByteArray keyText(const QString &key, QByteArray *header)
{
    const QByteArray payload = QByteArray::fromBase64(key.mid(6).toLatin1(), QByteArray::Base64UrlEncoding);
    *header = payload.left(4);
    // The header stands where qUncompress expects a length hint.
    QByteArray withLength = payload;
    // qUncompress reads the first four bytes as a big-endian size. Hex 00010000 is 65536, more
    // than the texts of these tests need, while the key's own header 000000ff would announce just
    // 255 bytes.
    withLength.replace(0, 4, QByteArray::fromHex("00010000"));
    return qUncompress(withLength);
}

} // namespace

void TestApiUtils::initTestCase()
{
    // Dates without an offset are local time: fix the zone.
    qputenv("TZ", "UTC");
    // Makes the C library read TZ again. Without it a zone that was loaded earlier could stay in
    // force, and the rows without an offset would depend on the machine.
    tzset();
}

void TestApiUtils::replyMapping_data()
{
    // The columns define the order and type of the values streamed into each row. Enum values are
    // therefore cast to int, and replyMapping() casts the network error back.
    QTest::addColumn<bool>("sslErrors");
    QTest::addColumn<int>("networkError");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");

    const int none = QNetworkReply::NoError;
    const int content = QNetworkReply::ContentNotFoundError;
    // Shared by the two 422 rows, so that they differ only in spacing and letter case.
    const QByteArray subscriptionText = "Failed to retrieve subscription information. Is it activated?";
    QTest::newRow("ssl errors beat a good body")
        << true << none << QByteArray(R"({"http_status": 200})") << int(E::ApiConfigSslError);
    // The body speaks of a rate limit, yet the timeout wins: this network error is judged before
    // the body.
    QTest::newRow("timeout") << false << int(QNetworkReply::TimeoutError) << QByteArray(R"({"http_status": 429})")
                             << int(E::ApiConfigTimeoutError);
    // A canceled request counts as a timeout, since that is how Qt can report a transfer that ran
    // out of time.
    QTest::newRow("canceled") << false << int(QNetworkReply::OperationCanceledError) << QByteArray()
                              << int(E::ApiConfigTimeoutError);
    QTest::newRow("not implemented") << false << int(QNetworkReply::OperationNotImplementedError) << QByteArray()
                                     << int(E::ApiUpdateRequestError);
    QTest::newRow("429") << false << content << QByteArray(R"({"http_status": 429})") << int(E::ApiRateLimitError);
    // The message splits status 409: with the trial text it means a used trial, without a message
    // it means the configuration limit.
    QTest::newRow("409 trial") << false << content
                               << QByteArray(R"({"http_status": 409, "message": "Trial Subscription Already Used"})")
                               << int(E::ApiTrialAlreadyUsedError);
    QTest::newRow("409") << false << content << QByteArray(R"({"http_status": 409})") << int(E::ApiConfigLimitError);
    QTest::newRow("404") << false << content << QByteArray(R"({"http_status": 404})") << int(E::ApiNotFoundError);
    // The reply itself reports no error in this row and the next, so the status inside the body is
    // enough to produce one.
    QTest::newRow("408") << false << none << QByteArray(R"({"http_status": 408})") << int(E::ApiConfigTimeoutError);
    QTest::newRow("501") << false << none << QByteArray(R"({"http_status": 501})") << int(E::ApiUpdateRequestError);
    // The message has two spaces before the text and one after it. It still matches, so the outer
    // spaces are removed before the comparison.
    QTest::newRow("422 exact, trimmed") << false << content
                                        << R"({"http_status": 422, "message": "  )" + subscriptionText + R"( "})"
                                        << int(E::ApiSubscriptionExpiredError);
    // The same sentence in lower case does not match and falls through to the general download
    // error.
    QTest::newRow("422 other case") << false << content
                                    << R"({"http_status": 422, "message": ")" + subscriptionText.toLower() + R"("})"
                                    << int(E::ApiConfigDownloadError);
    // The marker stands after other text and in upper case, while the next row has it alone in
    // lower case. Neither its position nor one fixed spelling may be required.
    QTest::newRow("402 refresh") << false << content
                                 << QByteArray(R"({"http_status": 402, "message": "x REFRESH_CAPTCHA"})")
                                 << int(E::ApiCaptchaRefreshError);
    QTest::newRow("402 invalid") << false << content
                                 << QByteArray(R"({"http_status": 402, "message": "invalid_captcha"})")
                                 << int(E::ApiCaptchaInvalidError);
    // The presence of the member counts, not its content: an empty image still asks for a captcha.
    // The next row does the same with an id that is a number.
    QTest::newRow("402 empty captcha image")
        << false << content << QByteArray(R"({"http_status": 402, "captcha_image": ""})")
        << int(E::ApiCaptchaRequiredError);
    QTest::newRow("402 captcha id") << false << content << QByteArray(R"({"http_status": 402, "captcha_id": 1})")
                                    << int(E::ApiCaptchaRequiredError);
    QTest::newRow("402 rate limit") << false << content
                                    << QByteArray(R"({"http_status": 402, "message": "Rate_Limit_Exceeded"})")
                                    << int(E::ApiCaptchaRequiredError);
    // With no captcha member and no known message, 402 keeps its plain meaning of an inactive
    // subscription.
    QTest::newRow("402") << false << content << QByteArray(R"({"http_status": 402})")
                         << int(E::ApiSubscriptionNotActiveError);
    QTest::newRow("other 3xx") << false << none << QByteArray(R"({"http_status": 302})")
                               << int(E::ApiConfigDownloadError);
    // A status must be a JSON number. The text "429" is not converted, so the reply passes as a
    // success.
    QTest::newRow("status as text") << false << none << QByteArray(R"({"http_status": "429"})") << int(E::NoError);
    QTest::newRow("200 body") << false << none << QByteArray(R"({"http_status": 200})") << int(E::NoError);
    QTest::newRow("empty body") << false << none << QByteArray() << int(E::NoError);
    // A good status in the body does not cancel an error of the reply itself.
    QTest::newRow("200 body with error") << false << content << QByteArray(R"({"http_status": 200})")
                                         << int(E::ApiConfigDownloadError);
    QTest::newRow("html with error") << false << int(QNetworkReply::InternalServerError)
                                     << QByteArray("<html>oops</html>") << int(E::ApiConfigDownloadError);
    // The status sits inside an array, not in a top-level object, so it is not looked at and the
    // clean reply stays a success.
    QTest::newRow("json array") << false << none << QByteArray(R"([{"http_status": 429}])") << int(E::NoError);
}

void TestApiUtils::replyMapping()
{
    QFETCH(bool, sslErrors);
    QFETCH(int, networkError);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    const QList<QSslError> errors = sslErrors ? QList<QSslError>{anSslError()} : QList<QSslError>{};
    // The reply's own text and status code never change the result.
    for (int status : {0, 200, 500}) {
        // Each row runs three times, with status 0, 200 and 500, and must give the same code each
        // time.
        QCOMPARE(int(ApiUtils::checkNetworkReplyErrors(errors, QStringLiteral("text"), N(networkError), status, body)),
                 code);
    }
}

void TestApiUtils::realReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("402 captcha") << 402 << QByteArray("application/json")
                                 << QByteArray(R"({"http_status": 402, "captcha_id": "c1", "captcha_image": "AAA"})")
                                 << int(E::ApiCaptchaRequiredError);
    // HTTP reports success while the body reports 422, so fetch() must hand over the body for the
    // failure to be noticed.
    QTest::newRow("422 in a 200 reply")
        << 200 << QByteArray("application/json")
        << QByteArray(
               R"({"http_status": 422, "message": "Failed to retrieve subscription information. Is it activated?"})")
        << int(E::ApiSubscriptionExpiredError);
    QTest::newRow("429") << 429 << QByteArray("application/json") << QByteArray(R"({"http_status": 429})")
                         << int(E::ApiRateLimitError);
    QTest::newRow("html 500") << 500 << QByteArray("text/html") << QByteArray("<html><body>Error</body></html>")
                              << int(E::ApiConfigDownloadError);
    // A body without any http_status is an ordinary configuration reply and maps to no error.
    QTest::newRow("200") << 200 << QByteArray("application/json") << QByteArray(R"({"config": "x"})")
                         << int(E::NoError);
}

void TestApiUtils::realReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    LocalHttpServer server;
    QVERIFY(server.start());
    server.setResponse(HttpResponse{status, contentType, body});
    QCOMPARE(int(fetch(server.url(QStringLiteral("/v1/config"))).code), code);
    // Checked after the fetch: exactly one request arrived, so an error reply was not followed by
    // a repeat.
    QCOMPARE(server.requests().size(), 1);
}

void TestApiUtils::transferTimeout()
{
    LocalHttpServer server;
    QVERIFY(server.start());
    server.setResponse(HttpResponse{200, "application/json", {}, true});
    // 300 ms in place of the default 5000 keeps the wait short. The test looks at the mapped code
    // alone, as a timeout and a cancellation both map to it.
    const Outcome outcome = fetch(server.url(), 300);
    QCOMPARE(outcome.code, E::ApiConfigTimeoutError);
}

void TestApiUtils::selfSignedCertificate()
{
    QSslCertificate certificate;
    QSslKey key;
    QVERIFY(test::makeSelfSignedCertificate(test::scratchDir(), &certificate, &key));
    LocalHttpServer server;
    QVERIFY(server.startTls(certificate, key));
    // The body would count as a success if it were read, so the expected error can come from the
    // certificate alone.
    server.setResponse(HttpResponse::json(R"({"http_status": 200})"));
    const Outcome outcome = fetch(server.url());
    QCOMPARE(outcome.code, E::ApiConfigSslError);
    // Confirms that the connection broke in the handshake, and not later for some other reason.
    QCOMPARE(outcome.networkError, QNetworkReply::SslHandshakeFailedError);
}

void TestApiUtils::escapeUnicode_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("escaped");
    // Quotes and braces stay as they are, so escaping for JSON strings is a separate step. The
    // tilde, 0x7e, is the last character left alone; 0x7f below is already escaped.
    QTest::newRow("ascii") << "A {\"b\": 1}~"
                           << "A {\"b\": 1}~";
    QTest::newRow("tab") << "\t"
                         << "\\u0009";
    QTest::newRow("e acute") << "é"
                             << "\\u00e9";
    QTest::newRow("delete") << "\x7f"
                            << "\\u007f";
    QTest::newRow("cyrillic") << "Я"
                              << "\\u042f";
    // The character is U+1F600, stored in a QString as the two units d83d and de00. Each unit gets
    // its own escape, as JSON requires.
    QTest::newRow("outside the basic plane") << "😀"
                                             << "\\ud83d\\ude00";
}

void TestApiUtils::escapeUnicode()
{
    QFETCH(QString, input);
    QFETCH(QString, escaped);
    QCOMPARE(ApiUtils::escapeUnicode(input), escaped);
}

void TestApiUtils::premiumKey_data()
{
    QTest::addColumn<QJsonObject>("server");
    QTest::addColumn<QByteArray>("expected");

    // The members marked "ignored" must not turn up in the key, which carries a fixed selection
    // and not the whole server object.
    QJsonObject plain{{"name", "Premium"},
                      {"description", "Main"},
                      {"config_version", 2},
                      {"hostName", "ignored"},
                      {"api_config", QJsonObject{{"service_type", "tessaro-premium"},
                                                 {"service_protocol", "twg"},
                                                 {"user_country_code", "DE"},
                                                 {"vpn_key", "ignored"}}},
                      {"auth_data", QJsonObject{{"api_key", "k-1"}}}};
    // The members are in a fixed order with a space after colons and commas. QJsonDocument would
    // sort them by name, so the text cannot come from its writer.
    QTest::newRow("plain") << plain
                           << QByteArray(R"({"name": "Premium", "description": "Main", "config_version": 2, )"
                                         R"("api_config": {"service_type": "tessaro-premium", "service_protocol": )"
                                         R"("twg", "user_country_code": "DE"}, "auth_data": {"api_key": "k-1"}})");

    QJsonObject escaped = plain;
    escaped.insert("name", QString::fromUtf8("Say \"hi\" \\ to\tCafé Я"));
    escaped.insert("description", QString::fromUtf8("line\nnext"));
    // Without auth_data the key still has the section, with an empty api_key.
    escaped.remove("auth_data");
    QTest::newRow("escaping")
        << escaped
        << QByteArray(R"({"name": "Say \"hi\" \\ to\u0009Caf\u00e9 \u042f", "description": "line\u000anext", )"
                      R"("config_version": 2, "api_config": {"service_type": "tessaro-premium", "service_protocol": )"
                      R"("twg", "user_country_code": "DE"}, "auth_data": {"api_key": ""}})");
}

void TestApiUtils::premiumKey()
{
    QFETCH(QJsonObject, server);
    QFETCH(QByteArray, expected);
    const QString key = ApiUtils::getPremiumV2VpnKey(server);
    // The fixed start follows from the bytes. Three zero bytes encode as "AAAA"; ff and 78, the
    // usual first byte of zlib data, give the six-bit values 63 and 55, which are "_" and "3".
    QVERIFY2(key.startsWith(QStringLiteral("vpn://AAAA_3")), qPrintable(key));
    const QString encoded = key.mid(6);
    QVERIFY(!encoded.contains(QLatin1Char('+')) && !encoded.contains(QLatin1Char('/')));
    QCOMPARE(encoded.size() % 4, 0); // the "=" padding is kept
    QByteArray header;
    const QByteArray inflated = keyText(key, &header);
    QCOMPARE(header, QByteArray::fromHex("000000ff"));
    QCOMPARE(inflated, expected);
    // What the key carries is a JSON document.
    QVERIFY(QJsonDocument::fromJson(inflated).isObject());
}

void TestApiUtils::keyOnlyForPaidServices()
{
    const QJsonObject free{{"config_version", 2}, {"api_config", QJsonObject{{"service_type", "tessaro-free"}}}};
    QCOMPARE(ApiUtils::getPremiumV2VpnKey(free), QString());
    // An empty object has no service type, so it gives no key instead of one built from blanks.
    QCOMPARE(ApiUtils::getPremiumV2VpnKey({}), QString());
    const QJsonObject external{{"config_version", 2},
                               {"api_config", QJsonObject{{"service_type", "external-premium"}}}};
    QVERIFY(ApiUtils::getPremiumV2VpnKey(external).startsWith(QStringLiteral("vpn://AAAA_3")));
}

void TestApiUtils::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("utc");
    // Ten o'clock at +02:00 is eight o'clock UTC, and the milliseconds survive the conversion.
    QTest::newRow("milliseconds and offset") << "2024-05-01T10:00:00.123+02:00"
                                             << "2024-05-01T08:00:00.123Z";
    QTest::newRow("zulu") << "2024-05-01T10:00:00Z"
                          << "2024-05-01T10:00:00.000Z";
    QTest::newRow("no offset is local (UTC here)") << "2024-05-01T10:00:00"
                                                   << "2024-05-01T10:00:00.000Z";
    QTest::newRow("date only") << "2024-05-01"
                               << "2024-05-01T00:00:00.000Z";
    QTest::newRow("garbage") << "next tuesday"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestApiUtils::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QString, utc);
    const QDateTime parsed = ApiUtils::parseSubscriptionDate(text);
    // An empty expected text marks a row whose input must be refused.
    QCOMPARE(parsed.isValid(), !utc.isEmpty());
    if (parsed.isValid()) {
        QCOMPARE(parsed.timeSpec(), Qt::UTC);
        QCOMPARE(parsed.toString(Qt::ISODateWithMs), utc);
    }
}

void TestApiUtils::expiry_data()
{
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("expiringSoon");
    // Taken once, when the table is built. The rows run slightly later, so each date keeps a
    // distance that this delay cannot use up.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QTest::newRow("one day ahead") << now.addDays(1).toString(Qt::ISODateWithMs) << false << true;
    QTest::newRow("ten days ahead") << now.addDays(10).toString(Qt::ISODate) << false << true;
    // With a window of 30 days this is one day too far, even after the milliseconds are cut off.
    QTest::newRow("31 days ahead") << now.addDays(31).toString(Qt::ISODate) << false << false;
    // A date already past counts as expired and no longer as expiring soon.
    QTest::newRow("one second ago") << now.addSecs(-1).toString(Qt::ISODateWithMs) << true << false;
    QTest::newRow("yesterday") << now.addDays(-1).toString(Qt::ISODate) << true << false;
    // Read as local time, which matches the UTC clock used here because initTestCase() set the
    // zone.
    QTest::newRow("ahead, no offset") << now.addDays(2).toString("yyyy-MM-ddThh:mm:ss") << false << true;
    // Month 13 makes the date invalid, and an unreadable date is neither expired nor close to it.
    QTest::newRow("garbage") << "2024-13-45" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestApiUtils::expiry()
{
    QFETCH(QString, endDate);
    QFETCH(bool, expired);
    QFETCH(bool, expiringSoon);
    QCOMPARE(ApiUtils::isSubscriptionExpired(endDate), expired);
    QCOMPARE(ApiUtils::isSubscriptionExpiringSoon(endDate, 30), expiringSoon);
}

// Provides the application object that event loops and network access need, without a display. The
// moc output is included below because the class is defined in a source file.
QTEST_GUILESS_MAIN(TestApiUtils)
#include "tst_apiutils.moc"
