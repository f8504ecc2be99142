#pragma once

// SSH credentials of one of the user's own servers, handed to the SSH client
// and session of the server-management code.

#include <QMetaType>
#include <QString>

namespace tessaro {

struct ServerCredentials
{
    QString hostName;
    QString userName;
    // The SSH password, or the text of a private key (PEM or OpenSSH form).
    QString secretData;
    int port = 22;

    bool operator==(const ServerCredentials &other) const = default;

    // Host, user and secret given and a usable port: enough to log in.
    bool isComplete() const
    {
        return !hostName.isEmpty() && !userName.isEmpty() && !secretData.isEmpty() && port >= 1;
    }
};

} // namespace tessaro

Q_DECLARE_METATYPE(tessaro::ServerCredentials)
