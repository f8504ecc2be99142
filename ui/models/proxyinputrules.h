#pragma once

// The input rules of the MTProto proxy settings pages' text fields: public
// host, camouflage (fake-TLS) domain, advertising tag, NAT addresses and
// port. Each field has a typing filter (may the text stand in the field at
// all), a typing-incomplete test (not valid yet, but may still become
// valid: no error shown), a final validity test before a value is stored,
// and a cleaner for pasted text. All are stateless; letters and digits are
// ASCII ones, lengths count UTF-16 code units unless bytes are named.

#include <QString>
#include <QValidator>

namespace ProxyInputRules {

// The length in hexadecimal digits of the proxy bot's advertising tag.
inline constexpr int kMtProxyTagHexLength = 32;

bool isValidPublicHost(const QString &host);
bool isPublicHostInputAllowed(const QString &text);
bool isPublicHostTypingIncomplete(const QString &text);
QString sanitizePublicHostFieldText(const QString &input);

bool isValidFakeTlsDomain(const QString &domain);
bool isFakeTlsDomainInputAllowed(const QString &text);
bool isFakeTlsDomainTypingIncomplete(const QString &text);
// A pasted web address with scheme, user, port and path as its bare host.
QString normalizeFakeTlsDomainInput(const QString &input);
QString sanitizeFakeTlsDomainFieldText(const QString &input);

bool isValidMtProxyTag(const QString &tag);
bool isMtProxyTagTypingIncomplete(const QString &text);
QString sanitizeMtProxyTagFieldText(const QString &input);

QString sanitizePortFieldText(const QString &input);
QString sanitizeOptionalIpv4FieldText(const QString &input);
bool isValidOptionalIpv4(const QString &ip);

} // namespace ProxyInputRules

// The public host typing filter as a validator for the pages' text fields:
// Acceptable or Invalid, never Intermediate.
class PublicHostInputValidator : public QValidator
{
    Q_OBJECT

public:
    explicit PublicHostInputValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};
