/*
 * Decides where charon's control socket and the certificate store are, and tests whether the
 * socket accepts connections. The environment is read once into a plain value, and the other
 * methods work from that copy, so later changes of the variables have no effect on it.
 */
#include "platform/ras/strongswanendpoint.h"

#include <QByteArray>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessaro::platform {

namespace {

const char kViciVariable[] = "TESSARO_CHARON_VICI";
const char kStoreVariable[] = "TESSARO_IKEV2_STORE";
const char kDefaultVici[] = "unix:///var/run/charon.vici";
const char kDefaultStore[] = "/var/lib/quenvar/ikev2";

} // namespace

StrongSwanEndpoint StrongSwanEndpoint::fromEnvironment()
{
    StrongSwanEndpoint endpoint;
    // A variable that is set but empty is treated like an unset one.
    const QString vici = qEnvironmentVariable(kViciVariable);
    endpoint.viciUri = vici.isEmpty() ? QString::fromLatin1(kDefaultVici) : vici;
    const QString store = qEnvironmentVariable(kStoreVariable);
    endpoint.storeDir = store.isEmpty() ? QString::fromLatin1(kDefaultStore) : store;
    return endpoint;
}

QString StrongSwanEndpoint::viciSocketPath() const
{
    const QLatin1String scheme("unix://");
    return viciUri.startsWith(scheme) ? viciUri.mid(scheme.size()) : QString();
}

bool StrongSwanEndpoint::isAnswering() const
{
    const QByteArray path = viciSocketPath().toLocal8Bit();
    // Zeroed, and the length test below keeps one byte free, so the copied path always ends in a
    // null byte.
    sockaddr_un address{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A local socket connects at once or not at all.
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answered;
}

} // namespace tessaro::platform
