// The input rules of the MTProto proxy settings pages (public host,
// camouflage domain, tag, NAT address and port fields) including hostile
// input, and the MTProxy and Telemt settings models: loading, defaults,
// refused values, secrets, additional secrets and QR images.

#include "ui/models/mtprotoproxyconfigmodels.h"
#include "ui/models/proxyinputrules.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tessaro;
namespace Rules = ProxyInputRules;
namespace C = tessaro::ContainerEnumNS;

namespace {

// The first half spells its letters in lower case and the second half in upper case, so each rule
// that takes this text is shown to accept both cases of hex digit.
const QString kHex32 = QStringLiteral("0123456789abcdef0123456789ABCDEF");
// One digit short of a full tag or secret. It is built from the constant above, so it must stay
// below it: variables in one source file are initialised in the order they are written.
const QString kHex31 = kHex32.left(31);

// Finds the role number by its name, as QML would, and reads row 0. A name the model does not
// publish gives -1, so data() is asked for a role that does not exist, and the caller sees an
// invalid QVariant instead of another role's value.
template <typename Model>
QVariant read(const Model &model, const QByteArray &role)
{
    return model.data(model.index(0), model.roleNames().key(role, -1));
}

// Returns what setData returns, so a test can tell a refused value from a stored one. An unknown
// role name becomes -1 and is expected to be refused in the same way.
template <typename Model>
bool write(Model &model, const QByteArray &role, const QVariant &value)
{
    return model.setData(model.index(0), value, model.roleNames().key(role, -1));
}

// Describes the form of generated secrets: exactly 32 lower-case hex digits. This is narrower than
// what validateAndSetSecret takes, since that also accepts the upper-case letters in kHex32.
bool isSecret(const QString &text)
{
    return QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(text).hasMatch();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first supplies the rows for
// the slot of the same name. Every test builds its own models, so no state passes from one test or
// row to the next. The first group checks the text rules, the second the models that apply them.
class TestMtProtoProxyModels : public QObject
{
    Q_OBJECT

private slots:
    void publicHostInput_data();
    void publicHostInput();
    void validPublicHost_data();
    void validPublicHost();
    void publicHostTypingIncomplete_data();
    void publicHostTypingIncomplete();
    void fakeTlsDomain_data();
    void fakeTlsDomain();
    void normalizeAndSanitize_data();
    void normalizeAndSanitize();
    void tags_data();
    void tags();
    void validator();

    void loadsFromContainerObject();
    void tagOnLoad_data();
    void tagOnLoad();
    void refusedValues_data();
    void refusedValues();
    void secrets();
    void additionalSecrets();
    void qrCodes();
    void recordRoundTrip();
    void telemtFields();
};

// These rows fix what may stand in the field while somebody is still typing, so unfinished text
// has to pass. Text is refused only when it holds a character or a shape that the typing rule does
// not admit.
void TestMtProtoProxyModels::publicHostInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("four octets") << "1.2.3.4" << true;
    QTest::newRow("five groups") << "1.2.3.4.5" << false;
    QTest::newRow("four digits") << "1234" << false;
    QTest::newRow("three digits") << "123" << true;
    // Groups made only of digits are limited in length and number here, not in value: 999 passes,
    // while 1234 and a fifth group do not. The value starts to count when letters follow the
    // digits, so 255abc.com passes and 300abc.com does not.
    QTest::newRow("groups above 255") << "999.999.999" << true;
    QTest::newRow("group of four digits") << "1.2345" << false;
    QTest::newRow("octet then digit-letter label") << "10.5ab" << false;
    QTest::newRow("four parts, last digit-letter") << "1.2.3.4x" << false;
    QTest::newRow("label 300 then letters") << "300abc.com" << false;
    QTest::newRow("label 255 then letters") << "255abc.com" << true;
    QTest::newRow("label of four digits then letter") << "1234a.com" << false;
    QTest::newRow("domain") << "proxy.example.com" << true;
    QTest::newRow("upper case domain") << "Proxy.Example.com" << true;
    QTest::newRow("short ipv6") << "fe80::1" << true;
    QTest::newRow("ipv6 loopback") << "::1" << true;
    QTest::newRow("ipv6 with non-hex") << "fe80::g1" << false;
    // Two characters repeated 23 times make 46, one more than the longest IPv6 text allowed. The
    // next row has 9 times 5, or 45 characters, and passes although it has too many groups,
    // because typing checks the characters and the length but not the structure.
    QTest::newRow("ipv6 too long") << (QStringLiteral("1:") .repeated(23)) << false;
    QTest::newRow("ipv6 45 characters") << QString(QStringLiteral("abcd:").repeated(9)) << true;
    QTest::newRow("underscore") << "a_b.com" << false;
    QTest::newRow("space") << "a b.com" << false;
    QTest::newRow("slash") << "a.com/x" << false;
    QTest::newRow("percent scope") << "fe80::1%eth0" << false;
    QTest::newRow("control character") << "ab\u0007.com" << false;
    QTest::newRow("newline") << "ab.com\n" << false;
    // The first letter is Cyrillic and only looks like a Latin p. The row below does the same with
    // a fullwidth digit, which Unicode-aware tests such as QChar::isDigit would accept, so the
    // rule has to compare against ASCII ranges.
    QTest::newRow("unicode look-alike") << "\u0440roxy.com" << false;
    QTest::newRow("fullwidth digits") << "\uff11.2.3.4" << false;
    // 249 letters plus the four characters of .com make 253, the longest text allowed; the next
    // row has one more. A single label of 249 letters is let through at this stage, so only the
    // total length is limited while typing.
    QTest::newRow("253 characters") << (QString(249, u'a') + ".com") << true;
    QTest::newRow("254 characters") << (QString(250, u'a') + ".com") << false;
    QTest::newRow("very long") << QString(100000, u'a') << false;
}

void TestMtProtoProxyModels::publicHostInput()
{
    QFETCH(QString, text);
    QFETCH(bool, allowed);
    QCOMPARE(Rules::isPublicHostInputAllowed(text), allowed);
    // The model is never loaded here, which shows that its method depends on the text alone and
    // gives the same answer as the free function. Pages can call it before any settings arrive.
    MtProxyConfigModel model;
    QCOMPARE(model.isPublicHostInputAllowed(text), allowed);
}

// This is the check for a finished value, and it is stricter than the typing rule.
// Proxy.example.com, ::1 and 12345 or fewer digits such as 123 may be typed or partly typed, but a
// host is accepted only in its final form. Empty or blank text counts as valid because the field
// is optional.
void TestMtProtoProxyModels::validPublicHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blank") << "  " << true;
    QTest::newRow("domain") << "proxy.example.com" << true;
    QTest::newRow("domain trimmed") << " proxy.example.com " << true;
    QTest::newRow("upper-case letter") << "Proxy.example.com" << false;
    QTest::newRow("ipv4") << "203.0.113.7" << true;
    QTest::newRow("three dotted numbers") << "203.0.113" << false;
    // Loopback and the unspecified address are well-formed IPv6, yet they are refused because no
    // outside client could reach a proxy through them. The typing rule still allows ::1, since
    // longer addresses can start that way.
    QTest::newRow("ipv6 loopback") << "::1" << false;
    QTest::newRow("ipv6 unspecified") << "::" << false;
    QTest::newRow("global ipv6") << "2001:db8::7" << true;
    QTest::newRow("ipv6 with scope") << "fe80::1%eth0" << false;
    QTest::newRow("digits only") << "12345" << false;
    QTest::newRow("single label") << "localhost" << false;
    QTest::newRow("too long") << (QString(250, u'a') + ".com") << false;
    QTest::newRow("look-alike letter") << "pr\u043exy.com" << false;
    QTest::newRow("shell text") << "a.com;reboot" << false;
    QTest::newRow("control character") << "a\u0001.com" << false;
}

void TestMtProtoProxyModels::validPublicHost()
{
    QFETCH(QString, host);
    QFETCH(bool, valid);
    QCOMPARE(Rules::isValidPublicHost(host), valid);
    // The typing test goes through the MTProxy model and this one through the Telemt model, so
    // between them both classes are shown to offer the shared host rules.
    TelemtConfigModel model;
    QCOMPARE(model.isValidPublicHost(host), valid);
}

// Incomplete means not valid yet but still able to become valid by typing on. False therefore has
// two meanings: the text is already valid, or more typing is not expected to repair it. A caller
// needs isValidPublicHost as well to tell these apart.
void TestMtProtoProxyModels::publicHostTypingIncomplete_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("incomplete");
    QTest::newRow("two octets and a dot") << "10.20." << true;
    QTest::newRow("last group above 255") << "1.2.3.256" << false;
    QTest::newRow("three groups") << "1.2.3" << true;
    QTest::newRow("single label") << "proxy" << true;
    QTest::newRow("label with dot") << "proxy.x" << false;
    QTest::newRow("hex ending in colon") << "2001:db8:" << true;
    QTest::newRow("triple colon") << "2001:::" << false;
    // This text is a whole address that the validity check refuses, so it must not be reported as
    // merely unfinished, or the page would hold back its error message.
    QTest::newRow("rejected complete ipv6") << "::1" << false;
    QTest::newRow("partial ipv6") << "2001:db8" << true;
    QTest::newRow("partial with double colon") << "2001::zz" << false;
    QTest::newRow("valid") << "proxy.example.com" << false;
    // Empty text counts as finished here because it is a valid host. The domain and tag rules
    // differ: for them empty text is valid and incomplete at once.
    QTest::newRow("empty is valid") << "" << false;
}

void TestMtProtoProxyModels::publicHostTypingIncomplete()
{
    QFETCH(QString, text);
    QFETCH(bool, incomplete);
    QCOMPARE(Rules::isPublicHostTypingIncomplete(text), incomplete);
}

void TestMtProtoProxyModels::fakeTlsDomain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("inputAllowed");
    QTest::addColumn<bool>("incomplete");
    QTest::newRow("empty") << "" << true << true << true;
    QTest::newRow("mixed case") << "WWW.Example.com" << true << true << false;
    QTest::newRow("ipv4") << "1.2.3.4" << false << true << true;
    QTest::newRow("ipv6") << "2001:db8::1" << false << false << false;
    QTest::newRow("digits") << "1234" << false << true << true;
    QTest::newRow("no dot yet") << "example" << false << true << true;
    QTest::newRow("ends with dot") << "example." << false << true << true;
    QTest::newRow("with slash") << "example.com/x" << false << false << false;
    // Each character is allowed, so the typing rule passes, but text added at the end cannot
    // remove the empty label between the dots. The text is therefore neither valid nor incomplete.
    QTest::newRow("double dot") << "a..com" << false << true << false;
    QTest::newRow("with blank") << "exa mple.com" << false << false << false;
    // 60 + 1 + 47 + 4 gives 112 bytes, one over the limit; the row with 46 letters in the second
    // label gives 111 and is valid. Too long a name still counts as allowed and incomplete, so
    // length alone decides only the final check.
    QTest::newRow("112 bytes") << (QString(60, u'a') + "." + QString(47, u'b') + ".com") << false << true << true;
    // The whole name has just 66 characters, so it is the single label of 62 that makes it
    // invalid. This keeps the label limit tested apart from the limit on the total.
    QTest::newRow("label over 61") << (QString(62, u'a') + ".com") << false << true << true;
    QTest::newRow("111 bytes") << (QString(60, u'a') + "." + QString(46, u'b') + ".com") << true << true << false;
    QTest::newRow("look-alike") << "ex\u0430mple.com" << false << false << false;
    QTest::newRow("control character") << "exa\u0002mple.com" << false << false << false;
}

void TestMtProtoProxyModels::fakeTlsDomain()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, inputAllowed);
    QFETCH(bool, incomplete);
    QCOMPARE(Rules::isValidFakeTlsDomain(text), valid);
    QCOMPARE(Rules::isFakeTlsDomainInputAllowed(text), inputAllowed);
    QCOMPARE(Rules::isFakeTlsDomainTypingIncomplete(text), incomplete);
}

// The first column names the method to call, which lets one table cover five field filters and the
// domain normaliser. The filters drop characters they do not admit and join what is left, then cut
// the result to a maximum length.
void TestMtProtoProxyModels::normalizeAndSanitize_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("web address") << "domain" << " https://user:pw@www.example.com:8443/path?q=1 " << "example.com";
    QTest::newRow("http") << "domain" << "http://cdn.example.org/" << "cdn.example.org";
    QTest::newRow("two labels keep www") << "domain" << "www.com" << "www.com";
    QTest::newRow("upper-case scheme kept") << "domain" << "HTTPS://example.com" << "HTTPS";
    QTest::newRow("domain field") << "domainField" << "https://ex_am ple.com/x" << "example.com";
    QTest::newRow("domain field long") << "domainField" << QString(400, u'a') << QString(253, u'a');
    // The star, the blanks, the Cyrillic letter and the newline are dropped one by one. The colon
    // and the port digits stay, because this field must also take IPv6 text, where colons are
    // needed.
    QTest::newRow("host field") << "hostField" << "  pr*ox y.exa\u043fmple.com:443\n" << "proxy.example.com:443";
    QTest::newRow("host field long") << "hostField" << QString(300, u'b') << QString(253, u'b');
    // The letters are removed first, leaving 123456, and only then is the text cut to five digits.
    // Cutting first would have left just 12 of the input's a1b2c.
    QTest::newRow("port") << "port" << "a1b2c3d4e5f6" << "12345";
    QTest::newRow("port fullwidth") << "port" << "\uff18080" << "080";
    QTest::newRow("ipv4 field") << "ipv4Field" << " 10.0.0.1/24 x " << "10.0.0.124";
    QTest::newRow("ipv4 field long") << "ipv4Field" << "1111.2222.3333.4444" << "1111.2222.3333.";
    QTest::newRow("tag with 0x and 40 digits") << "tag" << ("0x" + kHex32 + "01234567") << kHex32;
    QTest::newRow("tag letters then digits") << "tag" << "zz12" << "12";
    QTest::newRow("tag run inside") << "tag" << ("-- " + kHex32 + " --") << kHex32;
    // Only a lower-case 0x is taken off as a prefix. With 0X the letter is dropped as a non-hex
    // character while the zero remains, giving 012.
    QTest::newRow("tag upper 0X kept") << "tag" << "0X12" << "012";
    // No unbroken run of 32 digits exists here, so the hex digits on both sides of the dash are
    // joined. The first 31 are followed by the 0 that starts the second half, and the cut at 32
    // drops the rest.
    QTest::newRow("tag capped") << "tag" << (kHex31 + "-" + kHex31) << (kHex31 + "0");
}

// The last branch takes every name not matched above as the tag filter. A new function name in the
// table therefore needs its own branch, or its rows will be compared with the wrong method.
void TestMtProtoProxyModels::normalizeAndSanitize()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, output);
    MtProxyConfigModel model;
    if (function == "domain")
        QCOMPARE(model.normalizeFakeTlsDomainInput(input), output);
    else if (function == "domainField")
        QCOMPARE(model.sanitizeFakeTlsDomainFieldText(input), output);
    else if (function == "hostField")
        QCOMPARE(model.sanitizePublicHostFieldText(input), output);
    else if (function == "port")
        QCOMPARE(model.sanitizePortFieldText(input), output);
    else if (function == "ipv4Field")
        QCOMPARE(model.sanitizeOptionalIpv4FieldText(input), output);
    else
        QCOMPARE(model.sanitizeMtProxyTagFieldText(input), output);
}

// A tag is either empty or exactly 32 hex digits. Fewer digits are incomplete, while a 33rd digit
// or a trailing blank is neither valid nor incomplete, so this rule does not trim its input.
void TestMtProtoProxyModels::tags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("incomplete");
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("32 upper-case") << kHex32.toUpper() << true << false;
    QTest::newRow("31") << kHex31 << false << true;
    QTest::newRow("33") << (kHex32 + "0") << false << false;
    QTest::newRow("with blank") << (kHex32 + " ") << false << false;
    QTest::newRow("non-hex") << "xyz" << false << false;
}

void TestMtProtoProxyModels::tags()
{
    QFETCH(QString, tag);
    QFETCH(bool, valid);
    QFETCH(bool, incomplete);
    QCOMPARE(Rules::isValidMtProxyTag(tag), valid);
    QCOMPARE(Rules::isMtProxyTagTypingIncomplete(tag), incomplete);
    // The optional NAT address rule does trim, unlike the tag rule above. These three checks do
    // not use the row, so they simply run again for each one.
    QVERIFY(Rules::isValidOptionalIpv4(" 10.1.2.3 "));
    QVERIFY(Rules::isValidOptionalIpv4(""));
    QVERIFY(!Rules::isValidOptionalIpv4("10.1.2"));
}

// The validator answers Acceptable for whatever the typing rule allows, empty text included, and
// Invalid for the rest, which makes a Qt input field reject the keystroke. validate() takes text
// and position by reference, so named variables are needed, and the position must come back
// unchanged.
void TestMtProtoProxyModels::validator()
{
    PublicHostInputValidator validator;
    QString text = QStringLiteral("1.2.3.4");
    int pos = 3;
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    QCOMPARE(pos, 3);
    text = QStringLiteral("1.2.3.4.5");
    QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
    text = QString();
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
}

void TestMtProtoProxyModels::loadsFromContainerObject()
{
    MtProxyConfigModel model;
    // The tester listens to the model's signals and turns broken item-model rules into test
    // failures. It has to be attached before the load so that it sees the reset.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The object has no mtproxy section at all, so every value read below comes from a default or
    // from the server's hostName.
    model.updateModel(QJsonObject{{"container", "tessaro-mtproxy"}, {"hostName", "203.0.113.9"}});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(read(model, "port").toString(), QStringLiteral("443"));
    QCOMPARE(read(model, "transportMode").toString(), QStringLiteral("standard"));
    QCOMPARE(read(model, "workersMode").toString(), QStringLiteral("auto"));
    QCOMPARE(read(model, "workers").toString(), QStringLiteral("2"));
    QCOMPARE(model.getProtocolConfig().port, QStringLiteral("443")); // filled, not only shown
    // The role falls back to the server's hostName for display, while the getter returns the
    // stored value, which is empty. For the TLS domain it is the other way round: the role shows
    // the empty stored text and the getter supplies the default.
    QCOMPARE(read(model, "publicHost").toString(), QStringLiteral("203.0.113.9"));
    QCOMPARE(model.getPublicHost(), QString());
    QCOMPARE(read(model, "tlsDomain").toString(), QString());
    QCOMPARE(model.getTlsDomain(), model.defaultTlsDomain());
    QVERIFY(Rules::isValidFakeTlsDomain(model.defaultTlsDomain()));
    QCOMPARE(read(model, "isEnabled").toBool(), true);
    QCOMPARE(model.defaultPort(), QStringLiteral("443"));
    QCOMPARE(model.maxWorkers(), 32);
    QCOMPARE(model.mtProxyBotTagHexLength(), 32);
    QCOMPARE(model.transportModeFakeTLS(), QStringLiteral("faketls"));
    QCOMPARE(model.workersModeManual(), QStringLiteral("manual"));
    // The shared base class declares the role number, but the MTProxy model must not publish it.
    // The lookup by name then ends in -1 and reads as an invalid value.
    QVERIFY(!model.roleNames().contains(MtProtoProxyConfigModel::UserNameRole));
    QVERIFY(!read(model, "userName").isValid());

    // getConfig writes the section back into the container object.
    QVERIFY(write(model, "port", QStringLiteral("8443")));
    // The settings sit in a section named after the protocol, beside the container entry that came
    // in with the load. Feeding the result straight back must restore the edited port.
    const QJsonObject config = model.getConfig();
    QCOMPARE(config.value("container").toString(), QStringLiteral("tessaro-mtproxy"));
    QCOMPARE(config.value("mtproxy").toObject().value("port").toString(), QStringLiteral("8443"));
    model.updateModel(config);
    QCOMPARE(read(model, "port").toString(), QStringLiteral("8443"));

    TelemtConfigModel telemt;
    telemt.updateModel(QJsonObject{{"container", "tessaro-telemt"}});
    QCOMPARE(read(telemt, "userName").toString(), QStringLiteral("tessaro"));
    // Checking the record as well as the role shows that the default name is written into the
    // settings and would be saved, not just displayed.
    QCOMPARE(telemt.getProtocolConfig().userName, QStringLiteral("tessaro"));
    QCOMPARE(read(telemt, "maskEnabled").toBool(), true);
    QCOMPARE(read(telemt, "useMiddleProxy").toBool(), true);
    QCOMPARE(read(telemt, "tlsEmulation").toBool(), false);
}

// Loading from JSON treats tags differently by protocol. MTProxy strips the prefix and keeps the
// tag only if 32 digits result, otherwise it loads empty; Telemt keeps the stored text as it is.
void TestMtProtoProxyModels::tagOnLoad_data()
{
    QTest::addColumn<bool>("telemt");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("mtproxy 0x tag") << false << ("0x" + kHex32) << kHex32;
    QTest::newRow("mtproxy 31 digits") << false << kHex31 << QString();
    // Filtering this text for hex digits would leave the single f, which is far from 32 digits, so
    // the loaded tag is empty and not a leftover piece.
    QTest::newRow("mtproxy garbage") << false << "; rm -rf /" << QString();
    QTest::newRow("telemt 31 digits unchanged") << true << kHex31 << kHex31;
}

void TestMtProtoProxyModels::tagOnLoad()
{
    QFETCH(bool, telemt);
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    const QString key = telemt ? QStringLiteral("telemt") : QStringLiteral("mtproxy");
    const QJsonObject section{{key + "_tag", stored}};
    // Holding both models by their common base shows that updateModel and data reach the
    // protocol's own tag handling through a base pointer.
    std::unique_ptr<MtProtoProxyConfigModel> model;
    if (telemt)
        model = std::make_unique<TelemtConfigModel>();
    else
        model = std::make_unique<MtProxyConfigModel>();
    model->updateModel(QJsonObject{{key, section}});
    QCOMPARE(read(*model, "tag").toString(), loaded);
}

// The last column is the expected return value of setData. Hosts and NAT addresses are trimmed
// before the check and a tag may carry 0x, so those rows are accepted although the raw text is not
// in its final form.
void TestMtProtoProxyModels::refusedValues_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("loopback ipv6 host") << QByteArray("publicHost") << QVariant("::1") << false;
    QTest::newRow("upper-case host") << QByteArray("publicHost") << QVariant("Proxy.example.com") << false;
    QTest::newRow("host trimmed") << QByteArray("publicHost") << QVariant(" proxy.example.com ") << true;
    QTest::newRow("empty host") << QByteArray("publicHost") << QVariant("") << true;
    QTest::newRow("ip domain") << QByteArray("tlsDomain") << QVariant("1.2.3.4") << false;
    QTest::newRow("good domain") << QByteArray("tlsDomain") << QVariant("Example.com") << true;
    QTest::newRow("short tag") << QByteArray("tag") << QVariant(kHex31) << false;
    QTest::newRow("0x tag") << QByteArray("tag") << QVariant("0x" + kHex32) << true;
    QTest::newRow("three-part nat") << QByteArray("natInternalIp") << QVariant("10.0.0") << false;
    QTest::newRow("good nat") << QByteArray("natExternalIp") << QVariant(" 198.51.100.1 ") << true;
    // The two links cannot be edited through roles, however well formed the value. They enter the
    // model only with a loaded record, as recordRoundTrip shows.
    QTest::newRow("tg link") << QByteArray("tgLink") << QVariant("tg://proxy") << false;
    QTest::newRow("tme link") << QByteArray("tmeLink") << QVariant("https://t.me/proxy") << false;
    QTest::newRow("secret not hex") << QByteArray("secret") << QVariant("zz") << false;
    QTest::newRow("secret hex") << QByteArray("secret") << QVariant(kHex32) << true;
    QTest::newRow("telemt role on mtproxy") << QByteArray("userName") << QVariant("x") << false;
    // The model stores the port without checking it. Removing the letter is the job of
    // sanitizePortFieldText, which the page has to call itself.
    QTest::newRow("port as typed") << QByteArray("port") << QVariant("80a") << true;
}

void TestMtProtoProxyModels::refusedValues()
{
    QFETCH(QByteArray, role);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    MtProxyConfigModel model;
    model.updateModel(C::MtProxy, MtProxyProtocolConfig());
    // The copy is taken after the load and the whole record is compared later, so a refused write
    // that changed some other field would be noticed too.
    const MtProxyProtocolConfig before = model.getProtocolConfig();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QCOMPARE(write(model, role, value), accepted);
    // An accepted write must announce itself exactly once, and a refused one not at all, since a
    // needless signal would make bound fields reload.
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    if (!accepted)
        QCOMPARE(model.getProtocolConfig(), before);
}

void TestMtProtoProxyModels::secrets()
{
    MtProxyConfigModel model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(!model.validateAndSetSecret(kHex32 + " "));
    QVERIFY(!model.validateAndSetSecret(kHex31));
    QCOMPARE(changed.count(), 0);
    QVERIFY(model.validateAndSetSecret(kHex32));
    QCOMPARE(read(model, "secret").toString(), kHex32);
    // An empty secret is ignored and does not clear the stored one, so emptying the field cannot
    // leave the proxy without its secret.
    model.setSecret(QString());
    QCOMPARE(read(model, "secret").toString(), kHex32);

    model.generateSecret();
    const QString generated = read(model, "secret").toString();
    QVERIFY2(isSecret(generated), qPrintable(generated));
    // Argument 2 of dataChanged is the list of changed roles. Naming only the secret keeps views
    // from re-reading the other fields.
    QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int>{MtProtoProxyConfigModel::SecretRole});
    model.generateSecret();
    // Two results of 32 random hex digits can be expected to differ, so equal values would point
    // to a generator that repeats itself.
    QVERIFY(read(model, "secret").toString() != generated);
    QVERIFY(model.validateAndSetSecret(generated)); // the form the check accepts

    model.setEnabled(false);
    QCOMPARE(read(model, "isEnabled").toBool(), false);
    QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int>{MtProtoProxyConfigModel::IsEnabledRole});
}

void TestMtProtoProxyModels::additionalSecrets()
{
    TelemtConfigModel model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // With an empty list both -1 and 0 are out of range. Such calls must change nothing and send
    // no signal.
    model.removeAdditionalSecret(-1);
    model.removeAdditionalSecret(0);
    QCOMPARE(changed.count(), 0);
    model.addAdditionalSecret();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.additionalSecretsList().size(), 1);
    QVERIFY(isSecret(model.additionalSecretsList().at(0).toString()));

    QVERIFY(write(model, "additionalSecrets", QStringList{kHex32, QString(), kHex32.toLower()}));
    // The list for display leaves out the empty entry, but the stored list still holds three. Two
    // secrets that differ only in letter case are both kept.
    QCOMPARE(model.additionalSecretsList(), (QVariantList{kHex32, kHex32.toLower()}));
    // The index counts stored entries, so 1 names the empty text and both real secrets survive.
    // After that only two entries are left, and index 2 below is past the end and ignored.
    model.removeAdditionalSecret(1);
    QCOMPARE(model.getProtocolConfig().additionalSecrets, (QStringList{kHex32, kHex32.toLower()}));
    model.removeAdditionalSecret(2);
    QCOMPARE(model.getProtocolConfig().additionalSecrets.size(), 2);
}

void TestMtProtoProxyModels::qrCodes()
{
    MtProxyConfigModel model;
    // Without text there is nothing to encode, so the result is empty and not an image of an empty
    // code. Otherwise the SVG comes as a data URI, which an image element can show without a file.
    QCOMPARE(model.generateQrCode(QString()), QString());
    const QString qr = model.generateQrCode(QStringLiteral("tg://proxy?server=203.0.113.9&port=443&secret=") + kHex32);
    QVERIFY(qr.startsWith(QStringLiteral("data:image/svg;base64,")));
}

// Loading a record bypasses the checks made on edits and on JSON input: the 31-digit tag and the
// link below would be refused by setData, yet both must come back unchanged.
void TestMtProtoProxyModels::recordRoundTrip()
{
    MtProxyProtocolConfig record;
    record.port = QStringLiteral("8443");
    record.secret = kHex32;
    record.tag = kHex31; // the record form is shown as stored
    record.tgLink = QStringLiteral("tg://proxy?x");
    record.isEnabled = false;
    MtProxyConfigModel model;
    model.updateModel(C::MtProxy, record);
    QCOMPARE(read(model, "tag").toString(), kHex31);
    QCOMPARE(read(model, "tgLink").toString(), QStringLiteral("tg://proxy?x"));
    QCOMPARE(model.getProtocolConfig(), record);
    // MTProxy fills no defaults here; the roles still show them.
    MtProxyConfigModel empty;
    empty.updateModel(C::MtProxy, MtProxyProtocolConfig());
    QCOMPARE(empty.getProtocolConfig().port, QString());
    QCOMPARE(read(empty, "port").toString(), QStringLiteral("443"));
}

void TestMtProtoProxyModels::telemtFields()
{
    TelemtConfigModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TelemtProtocolConfig record;
    record.port = QStringLiteral("9443");
    // Telemt fills missing values even when given a record, whereas MTProxy leaves such a record
    // untouched. That is why the name and worker count appear in the stored settings here.
    model.updateModel(C::Telemt, record);
    QCOMPARE(model.getProtocolConfig().userName, QStringLiteral("tessaro"));
    QCOMPARE(model.getProtocolConfig().workers, QStringLiteral("2"));
    // Role 275 is Qt::UserRole (256) plus 19. Fixing the number guards against a new role being
    // inserted in the middle of the enum and shifting the later ones.
    QCOMPARE(model.roleNames().value(275), QByteArray("userName"));
    model.setMaskEnabled(false);
    model.setUseMiddleProxy(false);
    model.setTlsEmulation(true);
    model.setUserName(QStringLiteral("alice"));
    // The setters return nothing, so a refusal shows only in the record read afterwards. This host
    // fails on its capitals; the next one is trimmed and stored.
    model.setPublicHost(QStringLiteral("Bad.Host"));
    model.setPublicHost(QStringLiteral(" good.example.com "));
    model.setTlsDomain(QStringLiteral("10.0.0.1"));
    model.setNatInternalIp(QStringLiteral("10.0.0.2 "));
    model.setNatExternalIp(QStringLiteral("x"));
    // A Telemt load would keep this short tag, but an edit is checked, so the field stays empty.
    model.setTag(kHex31);
    model.setWorkers(QStringLiteral("4"));
    model.setWorkersMode(QStringLiteral("manual"));
    model.setTransportMode(QStringLiteral("faketls"));
    model.setNatEnabled(true);
    model.setPort(QStringLiteral("993"));
    const TelemtProtocolConfig result = model.getProtocolConfig();
    QCOMPARE(result.maskEnabled, false);
    QCOMPARE(result.useMiddleProxy, false);
    QCOMPARE(result.tlsEmulation, true);
    QCOMPARE(result.userName, QStringLiteral("alice"));
    QCOMPARE(result.publicHost, QStringLiteral("good.example.com"));
    QCOMPARE(result.tlsDomain, QString());
    QCOMPARE(result.natInternalIp, QStringLiteral("10.0.0.2"));
    QCOMPARE(result.natExternalIp, QString());
    QCOMPARE(result.tag, QString());
    QCOMPARE(result.workers, QStringLiteral("4"));
    QCOMPARE(result.workersMode, QStringLiteral("manual"));
    QCOMPARE(model.getTransportMode(), QStringLiteral("faketls"));
    QCOMPARE(result.natEnabled, true);
    QCOMPARE(result.port, QStringLiteral("993"));
    QCOMPARE(model.getConfig().value("telemt").toObject().value("port").toString(), QStringLiteral("993"));
}

// The models need no windows, so a plain core application is enough and the test runs without a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestMtProtoProxyModels)
#include "tst_mtprotoproxymodels.moc"
