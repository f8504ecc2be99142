#pragma once

// The X25519 key pair of a TessaroWG config that the gateway issues: the
// gateway gets the public key, the private key stays on this computer.
//
// The server-management side makes its WireGuard key pairs the same way;
// once its maker exists, the subscription controller can be given that one
// instead (SubscriptionController::KeyPairGenerator).

#include <QString>

#include <utility>

namespace WireGuardKeyPair {

// 32 bytes from OpenSSL's private random generator taken as the raw X25519
// private key; returns base64 (private key, public key), both empty when
// OpenSSL fails.
std::pair<QString, QString> generate();

} // namespace WireGuardKeyPair
