/*
 * Checks and cleans the texts of the proxy settings fields with functions that keep no state
 * between calls. Small character predicates feed two scanners, allOf to test a text and keep to
 * filter one, while address and domain tests rest on QHostAddress and the domain expression of
 * NetworkUtilities. The typing filters judge the raw text, so a space is refused at once, whereas
 * the host, domain and IPv4 validity tests trim first. The typing-incomplete tests for host and
 * domain ask the validity test before they look at the shape, so what they go on to examine has
 * already failed it. The validator class only wraps the public host filter.
 */
#include "ui/models/proxyinputrules.h"

#include "core/utils/networkutilities.h"

#include <QHostAddress>
#include <QRegExp>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

constexpr int kMaxHostLength = 253;
// Applies only to texts with a colon, on top of the general host limit.
constexpr int kMaxIpv6InputLength = 45;
// Compared with a strict less-than, so 111 UTF-8 bytes is the longest domain that passes.
constexpr int kMaxFakeTlsDomainBytes = 112;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// An empty text passes, as no character fails; isAllDigits and isDigitsAndDots therefore test for
// emptiness themselves.
template <typename Predicate>
bool allOf(const QString &text, Predicate predicate)
{
    for (const QChar c : text) {
        if (!predicate(c))
            return false;
    }
    return true;
}

// The characters of text that pass, in order, at most limit of them.
template <typename Predicate>
QString keep(const QString &text, Predicate predicate, qsizetype limit)
{
    QString result;
    for (const QChar c : text) {
        // The limit counts kept characters, not read ones: digits kept from "1a2b3" with a limit
        // of 2 give "12".
        if (result.size() >= limit)
            break;
        if (predicate(c))
            result.append(c);
    }
    return result;
}

bool isAllDigits(const QString &text)
{
    return !text.isEmpty() && allOf(text, isAsciiDigit);
}

bool isDigitsAndDots(const QString &text)
{
    return !text.isEmpty() && allOf(text, [](QChar c) { return isAsciiDigit(c) || c == u'.'; });
}

bool isDomainCharacter(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'.' || c == u'-';
}

// One to three digits with a value of at most 255.
bool isOctet(const QString &text)
{
    // The length test keeps toInt far from overflow. Leading zeros pass, so "007" counts as 7.
    return !text.isEmpty() && text.size() <= 3 && isAllDigits(text) && text.toInt() <= 255;
}

// Gives no value both for an empty text and for one that QHostAddress can't parse, so callers need
// one check only.
std::optional<QHostAddress> parsedAddress(const QString &text)
{
    QHostAddress address;
    if (text.isEmpty() || !address.setAddress(text))
        return std::nullopt;
    return address;
}

bool parsesAsIpv4(const QString &text)
{
    const auto address = parsedAddress(text);
    return address && address->protocol() == QAbstractSocket::IPv4Protocol;
}

bool parsesAsIpv6(const QString &text)
{
    const auto address = parsedAddress(text);
    return address && address->protocol() == QAbstractSocket::IPv6Protocol;
}

bool matchesDomain(const QString &text, Qt::CaseSensitivity sensitivity)
{
    // Both expressions are built once, on first use; the second is the same pattern with case
    // ignored.
    static const QRegExp caseSensitive = NetworkUtilities::domainRegExp();
    static const QRegExp caseInsensitive = [] {
        QRegExp expression = NetworkUtilities::domainRegExp();
        expression.setCaseSensitivity(Qt::CaseInsensitive);
        return expression;
    }();
    // QRegExp keeps match state: match on a copy, so that concurrent callers
    // never share one.
    QRegExp expression = sensitivity == Qt::CaseSensitive ? caseSensitive : caseInsensitive;
    // exactMatch asks for the whole text, so a domain inside a longer string does not pass.
    return expression.exactMatch(text);
}

} // namespace

namespace ProxyInputRules {

bool isValidPublicHost(const QString &host)
{
    const QString text = host.trimmed();
    // An empty host counts as valid, so the field may be left blank.
    if (text.isEmpty())
        return true;
    if (text.size() > kMaxHostLength)
        return false;
    // Literal addresses are decided here, before the domain expression; an IPv4 address must also
    // pass the project's own format check.
    if (const auto address = parsedAddress(text)) {
        if (address->protocol() == QAbstractSocket::IPv4Protocol)
            return NetworkUtilities::checkIPv4Format(text);
        if (address->protocol() == QAbstractSocket::IPv6Protocol) {
            // A public host has no interface scope.
            if (!address->scopeId().isEmpty() || text.contains(u'%'))
                return false;
            // Refuses the loopback address ::1 and the unspecified address ::, neither of which
            // another machine can use to reach this host.
            return !address->isNull() && !address->isLoopback() && *address != QHostAddress(QHostAddress::AnyIPv6);
        }
    }
    if (isAllDigits(text))
        return false;
    return matchesDomain(text, Qt::CaseSensitive);
}

bool isPublicHostInputAllowed(const QString &text)
{
    if (text.size() > kMaxHostLength)
        return false;
    // The colon is let in for IPv6 addresses; spaces, brackets and a scope's percent sign are not.
    if (!allOf(text, [](QChar c) { return isDomainCharacter(c) || c == u':'; }))
        return false;
    // Up to three digits may be the start of an IPv4 address, a fourth without a dot can't: "192"
    // stands, "1921" does not.
    if (isAllDigits(text) && text.size() >= 4)
        return false;
    if (isDigitsAndDots(text)) {
        // Up to four groups of at most three digits, the last of which may be empty so that a
        // half-typed address stands: "10.0." passes, "10..1" and "1.2.3.4.5" do not. Group values
        // are left to the validity test.
        static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3}\\.){0,3}\\d{0,3}$"));
        return dotted.match(text).hasMatch();
    }
    // A colon commits the text to IPv6, where dots may occur in an embedded IPv4 tail. A host with
    // a port, such as "example.com:443", fails on its "x".
    if (text.contains(u':')) {
        const bool hexColonsDots = allOf(text, [](QChar c) { return isHexDigit(c) || c == u':' || c == u'.'; });
        if (!hexColonsDots || text.size() > kMaxIpv6InputLength)
            return false;
    }

    static const QRegularExpression digitsThenLetter(QStringLiteral("^(\\d+)[A-Za-z]"));
    const QStringList parts = text.split(u'.');
    const auto startsWithDigitsThenLetter = [](const QString &part) {
        return digitsThenLetter.match(part).hasMatch();
    };
    if (parts.size() == 2 && isOctet(parts.at(0)) && startsWithDigitsThenLetter(parts.at(1)))
        return false;
    if (parts.size() == 4 && isOctet(parts.at(0)) && isOctet(parts.at(1)) && isOctet(parts.at(2)) &&
        startsWithDigitsThenLetter(parts.at(3)))
        return false;
    for (const QString &part : parts) {
        const QRegularExpressionMatch match = digitsThenLetter.match(part);
        if (!match.hasMatch())
            continue;
        const QString digits = match.captured(1);
        // The size is tested first because toInt gives 0 on overflow, which would pass as a small
        // number.
        if (digits.size() > 3 || digits.toInt() > 255)
            return false;
    }
    return true;
}

bool isPublicHostTypingIncomplete(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (isValidPublicHost(trimmed))
        return false;
    // Four non-empty groups that reach this point have already failed the validity test, so they
    // are an error; "192.168." is still being typed.
    if (isDigitsAndDots(trimmed)) {
        const QStringList parts = trimmed.split(u'.');
        const bool complete = !trimmed.endsWith(u'.') && parts.size() >= 4 &&
                              std::none_of(parts.cbegin(), parts.cend(), [](const QString &p) { return p.isEmpty(); });
        return !complete;
    }
    if (trimmed.contains(u':')) {
        // No further typing at the end can mend three colons in a row, while a single trailing
        // colon still waits for its next group.
        if (trimmed.contains(QLatin1String(":::")))
            return false;
        if (trimmed.endsWith(u':'))
            return true;
        // An address that parses but failed above, such as "::1", is complete and refused, so the
        // error may show.
        if (parsesAsIpv6(trimmed))
            return false;
        // Eight groups need seven colons, so "2001:db8:1", with two and no "::", can still grow
        // into an address.
        return !trimmed.contains(QLatin1String("::")) && trimmed.count(u':') < 7 && !trimmed.contains(u'.');
    }
    // A name without a dot may still get its ending; once it has one, failing the validity test is
    // an error.
    return !trimmed.contains(u'.');
}

QString sanitizePublicHostFieldText(const QString &input)
{
    // Keeps the characters that the typing filter admits but not its rules of shape: "1.2.3.4.5"
    // comes through whole and the filter still refuses it.
    return keep(input, [](QChar c) { return isDomainCharacter(c) || c == u':'; }, kMaxHostLength);
}

bool isValidFakeTlsDomain(const QString &domain)
{
    const QString text = domain.trimmed();
    if (text.isEmpty())
        return true;
    if (text.size() > kMaxHostLength)
        return false;
    // This field takes a name only, so literal addresses of either family are refused.
    if (parsesAsIpv4(text) || parsesAsIpv6(text))
        return false;
    if (isAllDigits(text))
        return false;
    // Unlike the public host, the domain is matched without regard to case.
    return matchesDomain(text, Qt::CaseInsensitive) && text.toUtf8().size() < kMaxFakeTlsDomainBytes;
}

bool isFakeTlsDomainInputAllowed(const QString &text)
{
    return text.size() <= kMaxHostLength && allOf(text, isDomainCharacter);
}

bool isFakeTlsDomainTypingIncomplete(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Must come before the validity test, which accepts an empty text and would make this return
    // false.
    if (trimmed.isEmpty())
        return true;
    if (isValidFakeTlsDomain(trimmed))
        return false;
    // These characters and the double dot can't be part of a domain, so typing on won't help and
    // the error may show at once.
    if (trimmed.contains(u'/') || trimmed.contains(u':') || trimmed.contains(u'@') || trimmed.contains(u' ') ||
        trimmed.contains(QLatin1String("..")) ||
        std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    if (!trimmed.contains(u'.') || trimmed.endsWith(u'.'))
        return true;
    return allOf(trimmed, isDomainCharacter);
}

QString normalizeFakeTlsDomainInput(const QString &input)
{
    QString text = input.trimmed();
    if (text.startsWith(QLatin1String("https://")))
        text.remove(0, 8);
    else if (text.startsWith(QLatin1String("http://")))
        text.remove(0, 7);
    text = text.section(u'/', 0, 0);
    const qsizetype at = text.indexOf(u'@');
    if (at >= 0)
        text = text.mid(at + 1);
    text = text.section(u':', 0, 0);
    if (text.startsWith(QLatin1String("www.")) && text.mid(4).contains(u'.'))
        text.remove(0, 4);
    return text.trimmed();
}

QString sanitizeFakeTlsDomainFieldText(const QString &input)
{
    return keep(normalizeFakeTlsDomainInput(input), isDomainCharacter, kMaxHostLength);
}

bool isValidMtProxyTag(const QString &tag)
{
    // An empty tag is valid, as the tag is optional. The text is not trimmed here, so surrounding
    // spaces make it fail.
    if (tag.isEmpty())
        return true;
    static const QRegularExpression hex(QStringLiteral("^([0-9a-fA-F]{%1})$").arg(kMtProxyTagHexLength));
    return hex.match(tag).hasMatch();
}

bool isMtProxyTagTypingIncomplete(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    // A full-length tag is no longer incomplete, and neither is one with a character that isn't
    // hexadecimal.
    return allOf(trimmed, isHexDigit) && trimmed.size() < kMtProxyTagHexLength;
}

QString sanitizeMtProxyTagFieldText(const QString &input)
{
    QString text = input.trimmed();
    // Without this, the "0" of the prefix would be kept as a tag digit: "0xab" would give "0ab".
    if (text.startsWith(QLatin1String("0x")))
        text = text.mid(2).trimmed();
    // An unbroken run of full length wins wherever it stands, so that a tag pasted with
    // surrounding words is found without mixing in their letters a to f.
    static const QRegularExpression run(QStringLiteral("([0-9a-fA-F]{%1})").arg(kMtProxyTagHexLength));
    const QRegularExpressionMatch match = run.match(text);
    if (match.hasMatch())
        return match.captured(1);
    return keep(text, isHexDigit, kMtProxyTagHexLength);
}

QString sanitizePortFieldText(const QString &input)
{
    // Limits the length, not the value: "99999" comes through unchanged.
    return keep(input, isAsciiDigit, 5);
}

QString sanitizeOptionalIpv4FieldText(const QString &input)
{
    return keep(input, [](QChar c) { return isAsciiDigit(c) || c == u'.'; }, 15);
}

bool isValidOptionalIpv4(const QString &ip)
{
    const QString text = ip.trimmed();
    return text.isEmpty() || NetworkUtilities::checkIPv4Format(text);
}

} // namespace ProxyInputRules

PublicHostInputValidator::PublicHostInputValidator(QObject *parent) : QValidator(parent)
{
}

QValidator::State PublicHostInputValidator::validate(QString &input, int &pos) const
{
    // Invalid makes a text field refuse the edit, so half-typed hosts have to be Acceptable here;
    // whether the host is valid is a separate question.
    Q_UNUSED(pos)
    return ProxyInputRules::isPublicHostInputAllowed(input) ? Acceptable : Invalid;
}
